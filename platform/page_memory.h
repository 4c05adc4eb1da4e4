// Whole pages straight from the system, for the large blocks of
// large_block.h. Each system has a backend of its own.
#pragma once

#include <cstddef>

// The system's page size in bytes.
std::size_t SystemPageSize();
// Pages of zeroes, readable and writable, covering `bytes`; nullptr when the
// system has none to give.
void* MapPages(std::size_t bytes);
// Gives back pages of MapPages, given the size they were asked for with.
void UnmapPages(void* pages, std::size_t bytes);
// Gives the memory of whole pages back to the system while keeping the
// addresses: the pages read as zero when touched again.
void DiscardPages(void* pages, std::size_t bytes);
