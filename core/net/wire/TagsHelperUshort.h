#pragma once
// Maps between the names and the values of an enumeration whose underlying type is ushort. The
// language cannot list an enumeration's members, so a derived class hands them over once, names
// spelled exactly as the members:
//
//   class AudioHelper : public TagsHelperUshort {
//   public:
//       enum class AudioTags : std::uint16_t { Click = 0, Error = 1 };
//       AudioHelper() : TagsHelperUshort({{"Click", AudioTags::Click}, {"Error", AudioTags::Error}}) {}
//   };
//
// Members are kept in ascending value order (members sharing a value keep the order given), which is
// the order GetTagNameByIndexOrder counts in. Names are case-sensitive.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <typename E>
concept UshortEnum = std::is_enum_v<E> && std::same_as<std::underlying_type_t<E>, std::uint16_t>;

class TagsHelperUshort {
public:
    struct Member {
        template <UshortEnum E>
        Member(std::string_view memberName, E memberValue)
            : name(memberName), value(static_cast<std::uint16_t>(memberValue)) {}
        Member(std::string_view memberName, std::uint16_t memberValue)
            : name(memberName), value(memberValue) {}

        std::string name;
        std::uint16_t value;
    };

    // "???", the name given for a value no member has.
    static const std::string& UnknownName();

    virtual ~TagsHelperUshort() = default;

    // The number of declared members.
    int GetTagsLength() const;
    // The value of the member with exactly that name, or the value of a decimal number that fits in
    // 16 bits; 0 for any other text.
    std::uint16_t GetTagValueByName(std::string_view nameFromTag) const;
    // The name of the member at that position in value order; a position out of range gives the
    // member at position 0 ("???" only when there are no members).
    const std::string& GetTagNameByIndexOrder(int indexFromTag) const;
    // The name of the (first) member with that value, or "???".
    const std::string& GetTagNameByValue(std::uint16_t valueFromTag) const;
    bool IsTagNameExist(std::string_view tagName) const;
    bool IsTagValueExist(std::uint16_t tagValue) const;

    // Members in value order.
    const std::vector<Member>& Members() const { return members_; }

protected:
    explicit TagsHelperUshort(std::initializer_list<Member> members);
    TagsHelperUshort(const TagsHelperUshort&) = default;
    TagsHelperUshort& operator=(const TagsHelperUshort&) = default;

private:
    const Member* FindByValue(std::uint16_t value) const;

    std::vector<Member> members_;
};
