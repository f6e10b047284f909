#pragma once
// A list of many thousand rows is thousands of small allocations, freed together when the
// list is read again. By default the C library hands the freed top of the heap back to the
// system at once, so every reopening touches fresh pages again, and a page's first touch
// costs about as much as reading the rows (on a virtual machine more): measured on the title
// list of 20 000, half of the open. Kept, the next reopening reuses the same pages. The bound
// is the largest list's: the title list of 100 000 holds most of a gigabyte while open.
namespace sys {

// Keeps up to 1 GB of freed heap with the process instead of returning it at each free.
// Safe to call more than once; the memory still goes back when the process ends.
void KeepFreedMemory();

}  // namespace sys
