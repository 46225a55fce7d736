// balanzo-openaccount FILE
//
// Opens an account file as the program does (parse, read every part, sort the
// entries, compute the balances) and prints:
//   entries <count>
//   total <total balance, decimal point>
//   open_ms <time the opening took, without starting the process>
// Meant to be run under /usr/bin/time for the whole process's time and peak
// memory.
#include "bench/BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <exception>

using namespace balanzo;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: balanzo-openaccount FILE\n");
        return 2;
    }
    try {
        TDataObject document;
        const auto start = std::chrono::steady_clock::now();
        const Balances balances = bench::OpenAccountFile(QString::fromLocal8Bit(argv[1]), document);
        const std::chrono::duration<double, std::milli> elapsed
            = std::chrono::steady_clock::now() - start;
        std::printf("entries %d\ntotal %s\nopen_ms %.1f\n",
                    document.Apuntes.count(),
                    bench::PlainAmount(balances.total).c_str(),
                    elapsed.count());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "balanzo-openaccount: %s\n", error.what());
        return 1;
    }
    return 0;
}
