// balanzo-genaccount N OUT.lgr [OUT.journal]
//
// Writes a synthetic account of N entries, and optionally the same entries as
// a ledger journal, then prints what the account holds so a script can check
// another tool against it:
//   entries <count>
//   total <total balance, decimal point>
//   file_bytes <size of OUT.lgr>
#include "bench/AccountGenerator.h"
#include "bench/BenchSupport.h"
#include "storage/AccountFileWriter.h"

#include <QFileInfo>
#include <QString>

#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string_view>

using namespace balanzo;

int main(int argc, char **argv)
{
    int entries = 0;
    const std::string_view count = argc > 1 ? argv[1] : "";
    const auto parsed = std::from_chars(count.data(), count.data() + count.size(), entries);
    if (argc < 3 || argc > 4 || parsed.ec != std::errc()
        || parsed.ptr != count.data() + count.size() || entries < 1) {
        std::fprintf(stderr, "usage: balanzo-genaccount N OUT.lgr [OUT.journal]\n");
        return 2;
    }
    const QString accountPath = QString::fromLocal8Bit(argv[2]);
    try {
        TDataObject document;
        bench::GenerateAccount(document, entries);
        SilentMessages messages;
        if (!SaveAccountFile(document, accountPath, messages)) {
            std::fprintf(stderr, "balanzo-genaccount: %s cannot be written\n", argv[2]);
            return 1;
        }
        if (argc == 4) {
            std::ofstream journal(argv[3], std::ios::binary | std::ios::trunc);
            bench::WriteLedgerJournal(document, journal);
            journal.close();
            if (!journal) {
                std::fprintf(stderr, "balanzo-genaccount: %s cannot be written\n", argv[3]);
                return 1;
            }
        }
        const double total = currencyToDouble(document.Cuenta.StoredBalance);
        std::printf("entries %d\ntotal %s\nfile_bytes %lld\n",
                    document.Apuntes.count(),
                    bench::PlainAmount(total).c_str(),
                    static_cast<long long>(QFileInfo(accountPath).size()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "balanzo-genaccount: %s\n", error.what());
        return 1;
    }
    return 0;
}
