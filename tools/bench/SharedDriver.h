// A process has one canvas, so all the benchmarks share one driver.
#pragma once

#include "support/Driver.h"

inline Driver& SharedDriver()
{
    static Driver driver;
    return driver;
}
