// trace_lines.cpp: tarvolo-trace's JSON lines, each key a constant, each integer std::to_chars, each double "%.17g".
#include "trace/trace_lines.h"

#include "match/match_state.h"
#include "platform/virtual/platform_virtual.h"
#include "shell/pictures.h"
#include "trace/trace_decimal.h"

#include <charconv>
#include <cstring>

namespace {

// Room for any integer up to 64 bits, or a double with 17 digits, its sign and exponent.
constexpr size_t numberRoom = 32;

// Writes a string constant; its length is known when the call is compiled.
template <size_t size>
char* putText(char* out, const char (&text)[size])
{
    // size counts the constant's closing NUL, so one byte less is copied: for "," size is 2 and a
    // single byte is written. The line being built has no terminator; the returned pointer alone
    // marks its end, so each call's result must be carried into the next.
    std::memcpy(out, text, size - 1);
    return out + size - 1;
}

// Writes a string of a length known only when it runs: a picture's key.
char* putWords(char* out, const char* text)
{
    // An empty string copies nothing and returns out unchanged, which lets formatHeader pass an
    // empty separator before its first picture.
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// The plain overloads for bool and double below win over this template on an exact match, so it is
// left with the integers.
template <typename Integer>
char* putNumber(char* out, Integer value)
{
    // The result's error code can go unread: a 64-bit integer takes at most 20 characters, sign
    // included, and numberRoom is 32. That room is assumed and not measured against the buffer, so
    // the caller's maxTraceLineLength has to cover it.
    return std::to_chars(out, out + numberRoom, value).ptr;
}

// std::to_chars rejects bool, so the flag is cast to int and appears as 1 or 0, not as true or
// false.
char* putNumber(char* out, bool flag) { return putNumber(out, static_cast<int>(flag)); }

// Seventeen significant digits let a finite double be read back as the same value: 0.1 is written
// as 0.10000000000000001. The longest form has 24 characters, within numberRoom.
char* putNumber(char* out, double value) { return putDecimal(out, numberRoom, value); }

// The key has to bring the opening bracket, since only the closing one is added here: with 40 and
// 30 the text after the colon becomes [40,30].
template <size_t size>
char* putPair(char* out, const char (&key)[size], int width, int height)
{
    out = putText(out, key);
    out = putNumber(out, width);
    out = putText(out, ",");
    out = putNumber(out, height);
    return putText(out, "]");
}

// Only the position is written, x and then y, although putPair calls its two numbers width and
// height.
template <size_t size>
char* putRect(char* out, const char (&key)[size], const PicturePlace& rect)
{
    return putPair(out, key, rect.x, rect.y);
}

// Opens the object that formatState closes at the end of the line, so this part has to be written
// first.
char* putPhaseAndClock(char* out, unsigned long long step)
{
    out = putText(out, "{\"step\":");
    out = putNumber(out, step);
    out = putText(out, ",\"ticks\":");
    // The clock as it stands while the line is formatted. runPass adds the pace after printing, so
    // the pace of the pass just run is not in it yet.
    out = putNumber(out, virtualPlatform.ticks);
    out = putText(out, ",\"introShown\":");
    out = putNumber(out, match.introShown);
    out = putText(out, ",\"waiting\":");
    out = putNumber(out, match.waiting);
    out = putText(out, ",\"matchOver\":");
    out = putNumber(out, match.matchOver);
    out = putText(out, ",\"redWon\":");
    out = putNumber(out, match.redWon);
    out = putText(out, ",\"clockBase\":");
    out = putNumber(out, match.clockBase);
    out = putText(out, ",\"seconds\":");
    out = putNumber(out, match.seconds);
    out = putText(out, ",\"minutes\":");
    out = putNumber(out, match.minutes);
    out = putText(out, ",\"redScore\":");
    out = putNumber(out, match.redScore);
    out = putText(out, ",\"yellowScore\":");
    return putNumber(out, match.yellowScore);
}

// Each key here starts with a comma, so the piece can only follow a field already written, and it
// leaves no comma behind it.
char* putBallAndSteering(char* out)
{
    out = putText(out, ",\"kickoffX\":");
    out = putNumber(out, match.kickoffX);
    out = putText(out, ",\"kickoffY\":");
    out = putNumber(out, match.kickoffY);
    out = putText(out, ",\"ballX\":");
    out = putNumber(out, match.ballX);
    out = putText(out, ",\"ballY\":");
    out = putNumber(out, match.ballY);
    out = putText(out, ",\"ballFlight\":");
    out = putNumber(out, match.ballFlight);
    out = putText(out, ",\"shotAngle\":");
    out = putNumber(out, match.shotAngle);
    out = putText(out, ",\"shotDrift\":");
    out = putNumber(out, match.shotDrift);
    out = putText(out, ",\"possession\":");
    out = putNumber(out, match.possession);
    out = putText(out, ",\"selectedIndex\":");
    out = putNumber(out, match.selectedIndex);
    out = putText(out, ",\"targetX\":");
    out = putNumber(out, match.targetX);
    out = putText(out, ",\"targetY\":");
    return putNumber(out, match.targetY);
}

char* putPassRecord(char* out)
{
    out = putText(out, ",\"sounds\":[");
    for (int i = 0; i < virtualPlatform.soundCount; ++i) {
        // The comma goes before each sound but the first: no sounds give [], and sounds 3 and 5
        // give [3,5].
        if (i > 0)
            out = putText(out, ",");
        out = putNumber(out, virtualPlatform.sounds[i]);
    }
    out = putText(out, "],\"delayMs\":");
    return putNumber(out, virtualPlatform.delayMs);
}

// The fields both teams' players share, from homeX to distBall.
template <typename Player>
char* putPlayerPlace(char* out, const Player& player)
{
    // This key has no comma before it because the callers differ: putYellowTeam calls right after
    // the opening brace, while putRedTeam writes a comma after its selected field.
    out = putText(out, "\"homeX\":");
    out = putNumber(out, player.homeX);
    out = putText(out, ",\"homeY\":");
    out = putNumber(out, player.homeY);
    out = putText(out, ",\"x\":");
    out = putNumber(out, player.x);
    out = putText(out, ",\"y\":");
    out = putNumber(out, player.y);
    out = putText(out, ",\"state\":");
    out = putNumber(out, player.state);
    out = putText(out, ",\"distHome\":");
    out = putNumber(out, player.distHome);
    out = putText(out, ",\"distBall\":");
    return putNumber(out, player.distBall);
}

char* putRedTeam(char* out)
{
    out = putText(out, ",\"red\":[");
    // Players carry no number of their own in the line: a player's place in the array is its index
    // in match.redTeam, so the order must stay.
    for (int i = 0; i < teamSize; ++i) {
        const RedPlayer& player = match.redTeam[i];
        if (i > 0)
            out = putText(out, ",");
        out = putText(out, "{\"selected\":");
        out = putNumber(out, player.selected);
        out = putText(out, ",");
        out = putPlayerPlace(out, player);
        out = putText(out, ",\"role\":");
        out = putNumber(out, player.role);
        out = putText(out, "}");
    }
    return putText(out, "]");
}

char* putYellowTeam(char* out)
{
    out = putText(out, ",\"yellow\":[");
    for (int i = 0; i < teamSize; ++i) {
        const YellowPlayer& player = match.yellowTeam[i];
        if (i > 0)
            out = putText(out, ",");
        out = putText(out, "{");
        out = putPlayerPlace(out, player);
        // The yellow objects have distGoal where the red ones have nothing, and lack the selected
        // field that opens a red one.
        out = putText(out, ",\"distGoal\":");
        out = putNumber(out, player.distGoal);
        out = putText(out, ",\"role\":");
        out = putNumber(out, player.role);
        out = putText(out, "}");
    }
    return putText(out, "]");
}

} // namespace

// The size of every picture, in the table's order.
char* formatHeader(char* out)
{
    out = putText(out, "{\"sizes\":{");
    const char* separator = "";
    for (const PictureFile& file : pictureFiles) {
        out = putWords(out, separator);
        out = putWords(out, "\"");
        out = putWords(out, file.traceKey);
        // The constant begins with the quote that ends the key. traceKey is copied without
        // escaping, so it must hold no quote or backslash.
        out = putPair(out, "\":[", pictureWidth(assets.*file.field), pictureHeight(assets.*file.field));
        separator = ",";
    }
    return putText(out, "}}\n");
}

// The order of the calls is the order of the fields in the line. The first piece writes the
// opening brace, each later one starts with its own comma, and the last text closes the object, so
// a new piece belongs between them and needs a leading comma.
char* formatState(char* out, unsigned long long step)
{
    out = putPhaseAndClock(out, step);
    out = putBallAndSteering(out);
    out = putRect(out, ",\"topGoalRect\":[", match.topGoalRect);
    out = putRect(out, ",\"bottomGoalRect\":[", match.bottomGoalRect);
    out = putRect(out, ",\"playButtonRect\":[", match.playButtonRect);
    out = putPassRecord(out);
    out = putRedTeam(out);
    out = putYellowTeam(out);
    return putText(out, "}\n");
}

// A game ended inside pass 12 gives step 12 here, with no state line for step 12 before it,
// because runPass counts a pass before running it and prints its state only afterwards.
char* formatExit(char* out, int status, unsigned long long step)
{
    out = putText(out, "{\"exit\":");
    out = putNumber(out, status);
    out = putText(out, ",\"step\":");
    out = putNumber(out, step);
    return putText(out, "}\n");
}
