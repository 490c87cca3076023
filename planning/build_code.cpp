/*
 * Writes a build as one checksummed line and finds and reads such a line in pasted text. findBuild
 * narrows the text to a single candidate and passes it to decode, which checks the version, the
 * form, the checksum and the single values in that order, then leaves the rules between values to
 * validate. The first failed check decides the error the player reads, so reordering them changes
 * the messages. encode does not validate, so its caller must do so first.
 */
#include "planning/build_code.h"

#include <cstdint>
#include <optional>

namespace planning {

namespace {

constexpr std::string_view kPrefix = "KAT";
constexpr std::size_t kFieldCount = 10;
constexpr std::size_t kChecksumDigits = 8;
// No code this program writes comes near this; anything longer is not one.
constexpr std::size_t kMaxCodeLength = 128;

// CRC-32 (IEEE 802.3, reflected, as zlib computes it): it catches every
// change of one or two characters and every cut, which is what copying by
// hand and chat programs do to a line.
std::uint32_t crc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        // char may be signed; without the cast a byte above 127 would be sign-extended and disturb
        // the upper bits.
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction makes a mask without a branch: all ones when the lowest bit is set,
            // zero otherwise, so the polynomial is applied just for a set bit.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string hex8(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(kChecksumDigits, '0');
    // Filled from the right, lowest four bits first. Leading zeros stay, so 0x1F becomes 0000001F
    // and the length is fixed.
    for (std::size_t i = 0; i < kChecksumDigits; ++i) {
        out[kChecksumDigits - 1 - i] = kDigits[(value >> (4 * i)) & 0xFu];
    }
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Wider than what encode writes: a lower-case letter stays in the candidate, so decode refuses the
// whole instead of findBuild cutting it short there.
bool isCodeChar(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-';
}

bool isAsciiAlnum(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A decimal number as the code writes it: digits, no leading zero. Values
// past any bound saturate, so a long run of digits reads as "too large"
// rather than wrapping round.
std::optional<std::int64_t> number(std::string_view digits) {
    // "0" passes, "07" and an empty field do not, so each number has one spelling.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        // The value stops growing once past 1,000,000,000, so it is at most 10,000,000,009 and
        // fits 64 bits. Later characters are still checked to be digits.
        value = value > 1'000'000'000 ? value : value * 10 + (c - '0');
    }
    return value;
}

std::optional<sheet::CharacterClass> classAt(std::int64_t position) {
    // Roster positions count from 1, and the cast below relies on the enumerators having those
    // same values.
    if (position < 1 || position > sheet::kClassCount) {
        return std::nullopt;
    }
    return static_cast<sheet::CharacterClass>(position);
}

bool isFull(sheet::CharacterClass c) {
    return c == sheet::CharacterClass::狂战士 || c == sheet::CharacterClass::魔法师;
}

// Where a code may start in a pasted text: "KAT" and a digit, not inside a
// longer word.
bool startsCode(std::string_view text, std::size_t at) {
    // The size test comes before the index it protects. "XKAT1" is refused, while a Chinese
    // character or punctuation mark directly before "KAT1" is fine, as its UTF-8 bytes are not
    // ASCII letters or digits.
    return text.substr(at, kPrefix.size()) == kPrefix && at + kPrefix.size() < text.size() &&
           isDigit(text[at + kPrefix.size()]) && (at == 0 || !isAsciiAlnum(text[at - 1]));
}

}  // namespace

std::string reasonText(CodeError error) {
    switch (error) {
        case CodeError::Empty: return "剪贴板是空的";
        case CodeError::NotText: return "剪贴板里的内容不是文字";
        case CodeError::TooLong: return "剪贴板里的文字太长（超过 64 KB）";
        case CodeError::NoCode: return "剪贴板里没有配点码（以 KAT1- 开头）";
        case CodeError::SeveralCodes: return "剪贴板里有多个不同的配点码，请只复制一个";
        case CodeError::UnknownVersion: return "无法识别此配点码的版本";
        case CodeError::Malformed: return "配点码不完整或格式有误";
        case CodeError::BadChecksum: return "配点码校验失败：可能抄错了或被改动过";
        case CodeError::LevelOutOfBounds:
            return "配点码中的等级不在 1 到 " + std::to_string(kMaxLevel) + " 之间";
        case CodeError::TooManyPoints: return "配点码分配的点数超过了该等级可得的点数";
        case CodeError::BadClass: return "配点码中的职业无效";
    }
    return {};
}

std::variant<std::monostate, CodeError> validate(const Build& build) {
    const auto shown = static_cast<std::int32_t>(build.shown);
    // A class that is not full may be shown with the numbers of either full class.
    if (shown < 1 || shown > sheet::kClassCount || !isFull(build.numbers) ||
        (isFull(build.shown) && build.shown != build.numbers)) {
        // A full class shown always shows its own numbers.
        return CodeError::BadClass;
    }
    if (build.level < 1 || build.level > kMaxLevel) {
        return CodeError::LevelOutOfBounds;
    }
    // Summed in 64 bits, because seven large int counts could overflow an int.
    std::int64_t spent = 0;
    for (const int p : build.points) {
        if (p < 0) {
            return CodeError::TooManyPoints;
        }
        spent += p;
    }
    // Level 3 grants 5 × 2 = 10 points, so 4 and 6 spent just pass and one more fails.
    if (spent > std::int64_t{kPointsPerLevel} * (build.level - 1)) {
        return CodeError::TooManyPoints;
    }
    return std::monostate{};
}

std::string encode(const Build& build) {
    std::string code(kPrefix);
    code += std::to_string(kCodeVersion);
    code += '-';
    code += std::to_string(static_cast<int>(build.shown));
    code += '.';
    code += std::to_string(static_cast<int>(build.numbers));
    code += '.';
    code += std::to_string(build.level);
    for (const int p : build.points) {
        code += '.';
        code += std::to_string(p);
    }
    code += '-';
    // The dash is already appended but left out of the sum, matching decode, which sums up to the
    // last dash.
    code += hex8(crc32(code.substr(0, code.size() - 1)));
    return code;
}

std::variant<Build, CodeError> decode(std::string_view code) {
    if (code.size() > kMaxCodeLength || !code.starts_with(kPrefix)) {
        return CodeError::Malformed;
    }
    // The version first: a later version may be laid out quite differently.
    std::size_t at = kPrefix.size();
    const std::size_t versionEnd = code.find('-', at);
    if (versionEnd == std::string_view::npos) {
        return CodeError::Malformed;
    }
    const auto version = number(code.substr(at, versionEnd - at));
    if (!version) {
        return CodeError::Malformed;
    }
    if (*version != kCodeVersion) {
        return CodeError::UnknownVersion;
    }

    // The last dash being the version's own means there is no checksum part. An extra dash in
    // between, as in a negative number, lands in the body and fails in number().
    const std::size_t checksumDash = code.rfind('-');
    if (checksumDash == versionEnd) {
        return CodeError::Malformed;
    }
    const std::string_view checksum = code.substr(checksumDash + 1);
    if (checksum.size() != kChecksumDigits) {
        return CodeError::Malformed;
    }
    for (const char c : checksum) {
        // Upper case alone is accepted, as hex8 writes it, because the checksums are compared as
        // text.
        if (!isDigit(c) && !(c >= 'A' && c <= 'F')) {
            return CodeError::Malformed;
        }
    }

    std::array<std::int64_t, kFieldCount> values{};
    std::string_view body = code.substr(versionEnd + 1, checksumDash - versionEnd - 1);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const std::size_t dot = body.find('.');
        const bool last = i + 1 == kFieldCount;
        // Every field but the last must be followed by a dot, and the last must not be.
        if ((dot == std::string_view::npos) != last) {
            return CodeError::Malformed;  // too few or too many fields
        }
        const auto value = number(body.substr(0, dot));
        if (!value) {
            return CodeError::Malformed;
        }
        values[i] = *value;
        body = last ? std::string_view() : body.substr(dot + 1);
    }

    // Checked before the ranges, so a mistyped level reads as a copying error and not as a level
    // out of bounds.
    if (hex8(crc32(code.substr(0, checksumDash))) != checksum) {
        return CodeError::BadChecksum;
    }

    const auto shown = classAt(values[0]);
    const auto numbers = classAt(values[1]);
    if (!shown || !numbers) {
        return CodeError::BadClass;
    }
    if (values[2] < 1 || values[2] > kMaxLevel) {
        return CodeError::LevelOutOfBounds;
    }
    Build build{*shown, *numbers, static_cast<int>(values[2]), {}};
    for (std::size_t i = 0; i < build.points.size(); ++i) {
        // Past the points kMaxLevel grants, a count says "too many" already.
        constexpr std::int64_t kMostPoints = std::int64_t{kPointsPerLevel} * (kMaxLevel - 1);
        // The limit is 5 × 998 = 4990. Testing it before the cast matters, as a saturated value
        // may not fit an int.
        if (values[3 + i] > kMostPoints) {
            return CodeError::TooManyPoints;
        }
        build.points[i] = static_cast<int>(values[3 + i]);
    }
    // Still open here are whether the two classes go together and whether the sum of the points
    // suits the level.
    const auto verdict = validate(build);
    if (const auto* error = std::get_if<CodeError>(&verdict)) {
        return *error;
    }
    return build;
}

std::variant<Build, CodeError> findBuild(std::string_view text) {
    if (text.size() > kMaxPasteBytes) {
        return CodeError::TooLong;
    }
    // Text of nothing but white space counts as empty, not as text without a code.
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) {
        return CodeError::Empty;
    }
    std::optional<std::string_view> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!startsCode(text, at)) {
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && isCodeChar(text[end])) {
            ++end;
        }
        std::string_view candidate = text.substr(at, end - at);
        // A code at the end of a sentence: its full stop is not part of it.
        while (candidate.ends_with('.')) {
            candidate.remove_suffix(1);
        }
        // The same code may appear more than once; a differing second one ends the search.
        if (found && *found != candidate) {
            return CodeError::SeveralCodes;
        }
        found = candidate;
        // The loop's own increment then skips the character at end, which is no code character and
        // so cannot start a code.
        at = end;
    }
    if (!found) {
        return CodeError::NoCode;
    }
    return decode(*found);
}

}  // namespace planning
