#pragma once
// Seconds since this process was started by the kernel (its start stamp in /proc/self/stat,
// which has the clock-tick resolution of 10 ms), so start-up figures include the dynamic
// loader and everything before main. Negative when the stamp cannot be read.
namespace sl {

double secondsSinceProcessStart();

}  // namespace sl
