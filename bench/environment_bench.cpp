// What one announcement of a changed environment costs the launcher
// (desktop/fresh_environment.h): the user's environment asked of Windows
// (CreateEnvironmentBlock), compared with the process's and applied, as the
// tray window does for each WM_SETTINGCHANGE "Environment". Median and best
// of 200 rebuilds in a row; the first applies whatever the process started
// with beyond the stored variables, the rest find nothing to change.
//
// Prints "figure<TAB>key<TAB>value<TAB>unit" lines for scripts/bench.sh.
// Usage: environment_bench.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "timing.h"
#include "desktop/fresh_environment.h"

int main() {
    std::vector<double> times;
    bool renewed = true;
    for (int i = 0; i < 200; ++i) times.push_back(secondsOf([&] { renewed = renewEnvironment() && renewed; }));
    const double first = times.front();
    times.erase(times.begin());
    std::printf("figure\tenvironment_rebuild_first_ms\t%.3f\tms\n", first * 1000);
    std::printf("figure\tenvironment_rebuild_median_ms\t%.3f\tms\n", median(times) * 1000);
    std::printf("figure\tenvironment_rebuild_best_ms\t%.3f\tms\n",
                *std::min_element(times.begin(), times.end()) * 1000);
    return renewed ? 0 : 1;
}
