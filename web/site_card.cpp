// How the page introduces itself beyond its window, written at build time
// from the core's own name, words and colours (planning/site_card.h):
//   node site-card.js manifest ICON...   the web app manifest; each ICON is
//                                        FILE:SIZE or FILE:SIZE:maskable
//   node site-card.js head IMAGE [URL]   the tags of the page's head that a
//                                        search result, a shared link and
//                                        the browser's bars read; with the
//                                        URL the page is served from, the
//                                        link's address and its picture,
//                                        IMAGE beside the page
// Either prints to standard output.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "planning/site_card.h"
#include "web/json_writer.h"

namespace {

std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool manifest(int count, char** icons) {
    web::JsonWriter json;
    json.beginObject()
        .key("name")
        .value(site::kName)
        .key("short_name")
        .value(site::kShortName)
        .key("description")
        .value(site::kDescription)
        .key("lang")
        .value("zh-CN")
        .key("dir")
        .value("ltr")
        // The folder the page is in, wherever that is served from: the
        // manifest lies beside index.html.
        .key("id")
        .value("./")
        .key("start_url")
        .value("./")
        .key("scope")
        .value("./")
        .key("display")
        .value("standalone")
        .key("theme_color")
        .value(site::kThemeColour)
        .key("background_color")
        .value(site::kBackgroundColour)
        .key("icons")
        .beginArray();
    for (int i = 0; i < count; ++i) {
        const std::vector<std::string_view> parts = split(icons[i], ':');
        if (parts.size() < 2 || parts.size() > 3 || (parts.size() == 3 && parts[2] != "maskable")) {
            std::fprintf(stderr, "site-card: %s is not FILE:SIZE[:maskable]\n", icons[i]);
            return false;
        }
        const std::string size = std::string(parts[1]) + "x" + std::string(parts[1]);
        json.beginObject()
            .key("src")
            .value(parts[0])
            .key("sizes")
            .value(size)
            .key("type")
            .value("image/png")
            .key("purpose")
            .value(parts.size() == 3 ? "maskable" : "any")
            .endObject();
    }
    json.endArray().endObject();
    std::printf("%s\n", json.text().c_str());
    return true;
}

// Text as an HTML attribute's value in double quotes.
std::string attribute(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

void head(std::string_view url, std::string_view image) {
    const auto meta = [](std::string_view kind, std::string_view name, std::string_view content) {
        std::printf("<meta %.*s=\"%.*s\" content=\"%s\">\n", static_cast<int>(kind.size()),
                    kind.data(), static_cast<int>(name.size()), name.data(),
                    attribute(content).c_str());
    };
    meta("name", "description", site::kDescription);
    meta("name", "theme-color", web::cssColour(site::kThemeColour));
    meta("property", "og:type", "website");
    meta("property", "og:title", site::kName);
    meta("property", "og:description", site::kDescription);
    // A shared link's card needs absolute addresses: only where the build
    // was told the page's own.
    if (!url.empty()) {
        meta("property", "og:url", url);
        const std::string_view path = url.substr(0, url.find_first_of("?#"));
        const std::string folder(path.substr(0, path.rfind('/') + 1));
        meta("property", "og:image", folder + std::string(image));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "manifest") {
        return manifest(argc - 2, argv + 2) ? 0 : 1;
    }
    if (what == "head" && (argc == 3 || argc == 4)) {
        head(argc == 4 ? argv[3] : "", argv[2]);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: site-card manifest FILE:SIZE[:maskable]...\n"
                 "       site-card head IMAGE [URL]\n");
    return 2;
}
