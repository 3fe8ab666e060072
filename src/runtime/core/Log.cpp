// One write per line, so that lines of several threads never mix.
#include "runtime/core/Log.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>

namespace rt {

void logLine(std::string_view text)
{
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = std::string(stamp) + " mirta[" + std::to_string(::getpid()) + "]: ";
    line += text;
    line += '\n';
    for (std::size_t done = 0; done < line.size();) {
        ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace rt
