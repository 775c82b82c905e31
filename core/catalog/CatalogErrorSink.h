#pragma once
// Where the catalogues report a lookup that fell back to a default. Core has no log of its own: the
// client hands in its engine log, the server its own; an empty sink drops the line.
#include <functional>
#include <string>

using CatalogErrorSink = std::function<void(const std::string& line)>;

inline void ReportCatalogError(const CatalogErrorSink& sink, const std::string& line) {
    if (sink) {
        sink(line);
    }
}
