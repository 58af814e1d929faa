// standard_streams.cpp: closed standard streams held by /dev/null, and no SIGPIPE from a reader gone.
#include "sys/standard_streams.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void holdClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
}

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }
