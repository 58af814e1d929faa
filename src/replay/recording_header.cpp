// recording_header.cpp: the version, the commands and the data digests at the top of a recording.
#include "replay/recording_header.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* versionPrefix = "# Tarvolo ";
constexpr const char* recordedWords = ", recorded ";
constexpr const char* dataPrefix = "# data ";

void appendText(ScriptText& text, const char* line, int length)
{
    // snprintf returns the length it wanted, so a result of maxWrittenLineLength or more means the
    // line was cut. Such a line is dropped whole, as is one the buffer has no room for.
    if (length > 0 && static_cast<size_t>(length) < maxWrittenLineLength &&
        text.length + static_cast<size_t>(length) <= text.capacity) {
        std::memcpy(text.data + text.length, line, static_cast<size_t>(length));
        text.length += static_cast<size_t>(length);
    }
}

const DataDigest* find(const DataDigests& data, const std::string& name)
{
    for (const DataDigest& file : data)
        if (file.name == name)
            return &file;
    return nullptr;
}

// A shared recording's header may hold any bytes, even a terminal's escape sequences: they are said quoted.
std::string shown(const std::string& text) { return quoted(text.data(), text.size(), text.size()); }

} // namespace

void appendHeader(ScriptText& text, const char* version, time_t when, const DataDigests& data)
{
    tm utc{};
    gmtime_r(&when, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &utc);
    char line[maxWrittenLineLength];
    appendText(text, line,
               std::snprintf(line, sizeof line, "%s%s%s%s UTC\n", versionPrefix, version, recordedWords, date));
    appendText(text, line, std::snprintf(line, sizeof line, "# tarvolo-trace FILE replays it\n"));
    appendText(text, line, std::snprintf(line, sizeof line, "# tarvolo-trace --show FILE watches it\n"));
    for (const DataDigest& file : data)
        appendText(
            text, line,
            std::snprintf(line, sizeof line, "%s%s %016" PRIx64 "\n", dataPrefix, file.name.c_str(), file.digest));
}

void readHeaderLine(RecordedWith& header, long lineNumber, const char* line)
{
    if (lineNumber == 1) {
        // The version is what stands between the two strings: "# Tarvolo 1.0, recorded ..." gives
        // "1.0". The prefix holds no comma, so a match cannot begin inside it and the range below
        // never runs backwards.
        const char* words = std::strstr(line, recordedWords);
        header.recording = std::strncmp(line, versionPrefix, std::strlen(versionPrefix)) == 0 && words;
        if (header.recording)
            header.version.assign(line + std::strlen(versionPrefix), words);
        return;
    }
    // Once set, this stays set, so a data comment further down the script is ignored. An empty
    // line ends the header too.
    header.over = header.over || line[0] != '#';
    if (!header.recording || header.over || std::strncmp(line, dataPrefix, std::strlen(dataPrefix)) != 0)
        return;
    char name[maxWrittenLineLength];
    uint64_t digest = 0;
    // The width 95 leaves a byte for the terminator, so name must hold at least 96. Of two lines
    // with the same name the first counts.
    if (std::sscanf(line + std::strlen(dataPrefix), "%95s %" SCNx64, name, &digest) == 2 && !find(header.data, name))
        header.data.push_back({name, digest});
}

std::vector<std::string> differences(const RecordedWith& header, const char* version, const DataDigests& data)
{
    std::vector<std::string> said;
    if (!header.recording)
        return said;
    if (header.version != version)
        said.push_back("recorded with Tarvolo " + shown(header.version) + ", this is Tarvolo " + version);
    for (const DataDigest& recorded : header.data) {
        const DataDigest* here = find(data, recorded.name);
        if (!here)
            said.push_back("recorded with a data/" + shown(recorded.name) + ", which this data lacks");
        else if (here->digest != recorded.digest)
            said.push_back("recorded with another data/" + shown(recorded.name));
    }
    if (!header.data.empty())
        for (const DataDigest& file : data)
            if (!find(header.data, file.name))
                said.push_back("recorded without data/" + file.name);
    return said;
}
