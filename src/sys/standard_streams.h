// standard_streams.h: the numbers of stdin, stdout and stderr kept taken, and writes that cannot kill.
//
// A program started with one of fds 0-2 closed would hand that number to the
// next file it opens, and a message or its output would land in that file.
// Called first thing in main, before anything is opened: each closed one is
// held by /dev/null, opened the wrong way round so that using it still fails
// as it would have. Used by the game and tarvolo-trace alike.
#pragma once

void holdClosedStandardStreams();

// A write to a pipe whose reader is gone (`tarvolo 2>&1 | head -c 0`) fails
// with EPIPE, and one past the file size limit (`ulimit -f`) with EFBIG, each
// handled like any failed write, instead of SIGPIPE or SIGXFSZ ending the
// process without a word. Called before SDL starts, which then leaves SIGPIPE alone.
void ignoreWriteSignals();
