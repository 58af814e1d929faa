// recording_header.h: the comment lines a recording opens with, written and read back.
//
// "# Tarvolo VERSION, recorded DATE UTC", the commands that replay and watch it, then one
// "# data NAME DIGEST" line for each data file the rules and frames were drawn from: its
// name below data/ and the FNV-1a digest of its bytes in 16 hex digits. Being comments,
// they change nothing a script does; a replay compares them with its own version and data.
// Recordings made before the data lines, and scripts written by hand, simply lack them.
#pragma once

#include "replay/script.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct DataDigest {
    std::string name; // below data/, such as "campo" or "font1/font.raw"
    uint64_t digest;
};

using DataDigests = std::vector<DataDigest>;

// The header's lines; lines that do not fit are left out whole, as in appendCommandLine.
void appendHeader(ScriptText& text, const char* version, time_t when, const DataDigests& data);

// What a script's opening said of the game it was recorded with.
struct RecordedWith {
    bool recording = false; // the first line is a recording's
    bool over = false;      // a line other than a comment has come: the header is behind
    std::string version;
    DataDigests data;
};

// Takes the script's lines in order, from the first; only the comments a recording opens with count.
void readHeaderLine(RecordedWith& header, long lineNumber, const char* line);

// For each way a recording's game differs from `version` over `data`, the words that say so:
// "recorded with Tarvolo 1.0, this is Tarvolo 1.1", "recorded with another data/campo", a file
// the recording names that this data lacks, or one it does not name (when it names any). The
// recording's own words are quoted (quoted() in script.h), so they reach no terminal as controls.
// None for a script that is not a recording.
std::vector<std::string> differences(const RecordedWith& header, const char* version, const DataDigests& data);
