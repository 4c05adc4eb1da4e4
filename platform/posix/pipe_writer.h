// Waiting for a named pipe's writer, for the file backends that open FIFOs.
#pragma once

#include <sys/types.h>

// When PipeWritersAwaited() and fd, of the given mode (as fstat gave it), is
// a FIFO opened without waiting: waits until a program has written to it or
// opened and closed it, so that the first read does not take "no writer yet"
// for the end of the file. False on a system error.
bool AwaitWriterOf(int fd, mode_t mode);
