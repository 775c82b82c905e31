#pragma once
// Names of the message tags, e.g. for log lines: Instance().GetTagNameByValue(25) is "G_lineSelected".
#include "core/net/wire/Tags.h"
#include "core/net/wire/TagsHelperUshort.h"

class TagsMessageHelper : public TagsHelperUshort {
public:
    TagsMessageHelper();
    static const TagsMessageHelper& Instance();
};
