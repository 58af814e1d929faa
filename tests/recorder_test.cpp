// recorder_test.cpp: the script lines a recording is made of, and the file they reach.
#include "replay/recorder.h"
#include "sdl_events.h"
#include "shell/main_loop.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Checks the recorder from single script lines up to the finished file. The line tests hand events
// and pass records to the append functions and compare the exact text; the header tests write a
// header and read it back to see which differences a replay reports. The Recording tests go
// through the hooks in the order a game calls them: startRecording, then polls, ticks and delays,
// then finishRecording. The recording is state shared by those hooks, so each test that starts one
// also finishes it.
constexpr size_t textCapacity = 4096;

// A buffer together with the ScriptText that writes into it. The ScriptText is built on this
// object's own chars, so use a Text where it was made and do not copy it.
struct Text {
    char chars[textCapacity];
    ScriptText text{chars, sizeof chars};
    std::string str() const { return {chars, text.length}; }
};

TEST(RecorderLines, EachKindOfEventIsTheCommandThatQueuesItInTheReplay)
{
    // The left button is left off the line, while others add their number, such as 3 for the right
    // one. Events without a command of their own are written as "event" and their SDL type number.
    const struct {
        SDL_Event event;
        const char* line;
    } cases[] = {
        {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), "keydown 27\n"},
        {keyEvent(SDL_KEYDOWN, SDLK_a), "keydown 97\n"},
        {keyEvent(SDL_KEYUP, SDLK_ESCAPE), "keyup 27\n"},
        {motionEvent(599, 669), "motion 599 669\n"},
        {pressEvent(300, 30), "press 300 30\n"},
        {pressEvent(65535, 0, SDL_BUTTON_RIGHT), "press 65535 0 3\n"},
        {releaseEvent(300, 30), "release 300 30\n"},
        {releaseEvent(5, 6, SDL_BUTTON_WHEELUP), "release 5 6 4\n"},
        {bareEvent(SDL_QUIT), "quit\n"},
        {bareEvent(SDL_ACTIVEEVENT), "event 1\n"},
        {bareEvent(SDL_JOYBUTTONDOWN), "event 10\n"},
        {bareEvent(SDL_SYSWMEVENT), "event 13\n"},
        {bareEvent(SDL_VIDEORESIZE), "event 16\n"},
        {bareEvent(SDL_VIDEOEXPOSE), "event 17\n"},
        {bareEvent(SDL_USEREVENT), "event 24\n"},
    };
    for (const auto& c : cases) {
        Text text;
        appendEventLine(text.text, c.event);
        // The type is a Uint8, which a stream would print as a character; int makes it a number.
        EXPECT_EQ(text.str(), c.line) << "event type " << int{c.event.type};
    }
}

// A pass that neither read the ticks nor got an event.
PassRecord idle() { return PassRecord{}; }

PassRecord reading(Uint32 ticks, Uint32 delayMs = 0)
{
    PassRecord pass;
    pass.readTicks = true;
    pass.ticks = ticks;
    pass.delayMs = delayMs;
    return pass;
}

// Adds the event to the pass it is given, so polling(press, reading(50)) is one pass with both
// ticks and an event.
PassRecord polling(const SDL_Event& event, PassRecord pass = PassRecord{})
{
    pass.polled = true;
    pass.event = event;
    return pass;
}

// The position carries the replay's state from pass to pass. Steps are held back so that equal
// passes can share one line, and appendOwedSteps writes those still held at the end; without it
// the last "step" would be missing.
std::string scriptOf(const std::vector<PassRecord>& passes)
{
    Text text;
    ReplayPosition position;
    for (const PassRecord& pass : passes)
        appendPass(text.text, position, pass, rulesRead);
    appendOwedSteps(text.text, position);
    return text.str();
}

TEST(RecorderLines, APassGetsLinesOnlyForWhatTheReplayWouldNotHaveAnyway)
{
    const SDL_Event press = pressEvent(150, 500);
    const SDL_Event escape = keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    const SDL_Event motion = motionEvent(200, 300);
    const SDL_Event release = releaseEvent(150, 500);
    const SDL_Event quit = bareEvent(SDL_QUIT);
    // A "time" line is due only when the ticks read differ from the replay's counter, which a
    // delay moves on as well. After ticks 900 and a delay of 1000 the counter stands at 1900:
    // reading 1900 needs no line, 1917 does, and 1899, being behind the counter, leaves only a
    // comment. A motion is written only when it ends a held click, so the one before the press is
    // dropped and the one after it is kept.
    const struct {
        const char* name;
        std::vector<PassRecord> passes;
        const char* script;
    } cases[] = {
        {"passes without events or ticks share one step", {idle(), idle(), idle()}, "step 3\n"},
        {"an event, then passes that keep it", {polling(press), idle(), idle()}, "press 150 500\nstep 3\n"},
        {"ticks the replay's counter already has", {reading(0), reading(0)}, "step 2\n"},
        {"ticks that move on every pass",
         {reading(16), reading(33), polling(press, reading(50))},
         "time 16\nstep\ntime 33\nstep\ntime 50\npress 150 500\nstep\n"},
        {"the pause after a goal moves the replay's counter too",
         {reading(900, 1000), reading(1900), reading(1917)},
         "time 900\nstep 2\ntime 1917\nstep\n"},
        {"a pause that ends before SDL's ticks have caught up: the replay keeps its counter",
         {reading(900, 1000), reading(1899), reading(1917)},
         "time 900\nstep\n# ticks read 1899\nstep\ntime 1917\nstep\n"},
        {"a held phase reads no ticks: the next pass that does says them",
         {reading(700), idle(), idle(), reading(760)},
         "time 700\nstep 3\ntime 760\nstep\n"},
        {"Escape's pass", {idle(), polling(escape)}, "step\nkeydown 27\nstep\n"},
        {"ignored events that end no held click change nothing the rules see",
         {polling(motion), polling(release), polling(press), polling(motion), polling(release), polling(quit)},
         "step 2\npress 150 500\nstep\nmotion 200 300\nstep 3\n"},
        {"a press ended by another press",
         {polling(press), polling(press), polling(motion)},
         "press 150 500\nstep\npress 150 500\nstep\nmotion 200 300\nstep\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scriptOf(c.passes), c.script) << c.name;
}

TEST(RecorderLines, TheHeaderNamesVersionDateCommandsAndEachDataFileInComments)
{
    Text text;
    // One year of 365 days after 1970 began, plus 3723 seconds, which are 1 hour, 2 minutes and 3
    // seconds. The digests are padded to 16 hex digits.
    appendHeader(text.text, "9.8.7", 86400 * 365 + 3723, {{"campo", 0x1234}, {"font1/font.raw", 0xfedcba9876543210}});
    EXPECT_EQ(text.str(), "# Tarvolo 9.8.7, recorded 1971-01-01 01:02:03 UTC\n"
                          "# tarvolo-trace FILE replays it\n"
                          "# tarvolo-trace --show FILE watches it\n"
                          "# data campo 0000000000001234\n"
                          "# data font1/font.raw fedcba9876543210\n");
}

// What a replay with `version` over `data` says of a script that opens with `opening`.
std::vector<std::string> differencesFrom(const std::string& opening, const char* version, const DataDigests& data)
{
    // Every line goes through the same header in order, numbered from 1, including those after the
    // header's end; readHeaderLine itself has to tell where the header stops.
    RecordedWith header;
    std::istringstream lines(opening);
    long lineNumber = 0;
    for (std::string line; std::getline(lines, line);)
        readHeaderLine(header, ++lineNumber, line.c_str());
    return differences(header, version, data);
}

TEST(RecordingHeader, AReplayNamesWhatDiffersFromWhatTheRecordingWasPlayedWith)
{
    const DataDigests played = {{"campo", 1}, {"font1/font.raw", 2}};
    Text text;
    appendHeader(text.text, "1.2.0", 0, played);
    // The data line after "step" names a file that `played` lacks. Were it read as part of the
    // header, the first case would report a difference.
    const std::string recorded = text.str() + "step\n# data win 0000000000000003\n"; // past the header
    // It names a version but no data files, so there is nothing to hold the data against and no
    // file may be reported.
    const std::string older = "# Tarvolo 1.1.0, recorded 2026-01-01 00:00:00 UTC\nstep 5\n";
    const struct {
        const char* name;
        std::string opening;
        const char* version;
        DataDigests data;
        std::vector<std::string> said;
    } cases[] = {
        {"the same game and data", recorded, "1.2.0", played, {}},
        {"another version", recorded, "1.3.0", played, {"recorded with Tarvolo 1.2.0, this is Tarvolo 1.3.0"}},
        {"one picture changed",
         recorded,
         "1.2.0",
         {{"campo", 7}, {"font1/font.raw", 2}},
         {"recorded with another data/campo"}},
        {"a file missing here",
         recorded,
         "1.2.0",
         {{"campo", 1}},
         {"recorded with a data/font1/font.raw, which this data lacks"}},
        {"a file the recording does not name",
         recorded,
         "1.2.0",
         {{"campo", 1}, {"font1/font.raw", 2}, {"win", 3}},
         {"recorded without data/win"}},
        {"a recording naming no data", older, "1.1.0", played, {}},
        {"a script written by hand", "# my test\nstep\n", "9.9.9", played, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(differencesFrom(c.opening, c.version, c.data), c.said) << c.name;
}

TEST(RecorderLines, AFileCutBackKeepsItsWholeLinesOnly)
{
    // The length runs to just past the last newline: "step\npre" keeps the 5 bytes of "step\n",
    // and text without a newline keeps none.
    const struct {
        const char* written;
        size_t whole;
    } cases[] = {{"", 0}, {"ste", 0}, {"step\n", 5}, {"step\npre", 5}, {"step\npress 1 2\n", 15}};
    for (const auto& c : cases)
        EXPECT_EQ(wholeLinesLength(c.written, std::strlen(c.written)), c.whole) << c.written;
}

TEST(RecorderLines, ALineThatDoesNotFitIsLeftOutWhole)
{
    // One "motion 1 2\n" takes 11 of the 12 bytes. The second finds a single byte left and must
    // not leave its first letter there.
    char chars[12];
    ScriptText text{chars, sizeof chars};
    appendEventLine(text, motionEvent(1, 2));
    appendEventLine(text, motionEvent(3, 4));
    EXPECT_EQ(std::string(chars, text.length), "motion 1 2\n");
}

// Gives an empty string for a file that cannot be opened, the same as for an empty one.
std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Recording, TheHooksOfAPlayedSessionBecomeItsScriptFile)
{
    const std::string path = testing::TempDir() + "recorder_test_session.trace";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the recording starts.
    std::ofstream(path) << std::string(10000, 'x'); // a file there before is replaced whole
    ASSERT_TRUE(startRecording(path.c_str(), rulesRead, {}));
    // Each poll begins a new pass, and the ticks and delay that follow belong to it. The four
    // polls before finishRecording therefore make four passes, and finishRecording writes out the
    // last.
    recordPoll(nullptr);
    SDL_Event press = pressEvent(120, 560);
    recordPoll(&press);
    recordTicks(1016);
    recordDelay(1000);
    recordPoll(nullptr);
    // One more than the 1016 + 1000 at which the replay's counter stands after the delay, so this
    // pass needs a "time" line of its own.
    recordTicks(2017);
    recordTicks(2020); // only the first reading of a pass counts
    SDL_Event escape = keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    recordPoll(&escape);
    finishRecording();
    recordPoll(nullptr); // after the end, nothing more is written

    const std::string text = fileText(path);
    std::remove(path.c_str());
    // The header carries the version and the date of the run, so only the text after its last
    // fixed line is compared exactly.
    const size_t body = text.find("watches it\n") + std::strlen("watches it\n");
    EXPECT_EQ(text.rfind("# Tarvolo ", 0), 0u) << text;
    EXPECT_EQ(text.substr(body), "step\ntime 1016\npress 120 560\nstep\ntime 2017\nstep\nkeydown 27\nstep\n");
}

TEST(Recording, APlaceThatIsNoRegularFileIsOneWarningAndNothingIsRecorded)
{
    const std::string missing = testing::TempDir() + "no/such/folder/session.trace";
    const std::string fifo = testing::TempDir() + "recorder_test_fifo";
    // A pipe left by an interrupted run would make mkfifo fail.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {missing, "No such file or directory"},
        {fifo, "not a regular file (a named pipe)"}, // refused at once, without a reader to wait for
        {testing::TempDir(), "not a regular file (a directory)"},
        {"/dev/null", "not a regular file (a character device)"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(startRecording(c.path.c_str(), rulesRead, {}));
        // The hooks are still called after a refused start, as a game playing on would call them;
        // they must add nothing to the one warning.
        recordPoll(nullptr);
        finishRecording();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "tarvolo: cannot record to " + c.path + ": " + c.reason + "; playing on without recording\n");
    }
    // The refused start must not have created the file.
    EXPECT_NE(access(missing.c_str(), F_OK), 0);
    std::remove(fifo.c_str());
}

TEST(Recording, AFileAnotherGameRecordsToIsRefusedAndLeftAsItWas)
{
    const std::string path = testing::TempDir() + "recorder_test_taken.trace";
    std::ofstream(path) << "# Tarvolo 1.0, recorded by another game\nstep\n";
    // A flock lock belongs to the open file and not to the process, so this descriptor stands in
    // the way of startRecording just as another game's would.
    const int other = open(path.c_str(), O_RDONLY);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(startRecording(path.c_str(), rulesRead, {}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tarvolo: cannot record to " + path +
                  ": another game is recording to it; playing on without recording\n");
    // The file must not be emptied before the lock is won, or the other game's recording would be
    // lost.
    EXPECT_EQ(fileText(path), "# Tarvolo 1.0, recorded by another game\nstep\n");
    close(other);
    std::remove(path.c_str());
}

} // namespace
