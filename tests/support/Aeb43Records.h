// AEB 43 statements for the tests, written record by record: each text at
// its 1-based position in a line of 80 characters, blanks elsewhere.
#pragma once

#include <QByteArray>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace balanzo::test::aeb43 {

inline std::string record(std::initializer_list<std::pair<int, std::string_view>> fields)
{
    std::string line(80, ' ');
    for (const auto &[position, text] : fields) {
        // A text longer than its field would make a record the test did not
        // mean to write.
        if (size_t(position - 1) + text.size() > line.size())
            throw std::length_error("a field beyond the 80 characters: " + std::string(text));
        line.replace(size_t(position - 1), text.size(), text);
    }
    return line;
}

// Record 11: bank 2100, office 0418, from 01/01/24 to 31/03/24.
inline std::string header(std::string_view account, std::string_view holder)
{
    return record({{1, "11"},
                   {3, "2100"},
                   {7, "0418"},
                   {11, account},
                   {21, "240101"},
                   {27, "240331"},
                   {52, holder}});
}

// Record 22.
inline std::string movement(std::string_view date,
                            std::string_view valueDate,
                            std::string_view conceptCode,
                            std::string_view key,
                            std::string_view amount,
                            std::string_view reference)
{
    return record({{1, "22"},
                   {11, date},
                   {17, valueDate},
                   {23, conceptCode},
                   {28, key},
                   {29, amount},
                   {65, reference}});
}

// Record 23.
inline std::string texts(std::string_view first, std::string_view second = {})
{
    return record({{1, "23"}, {5, first}, {43, second}});
}

// Record 33.
inline std::string footer(std::string_view key, std::string_view balance)
{
    return record({{1, "33"}, {59, key}, {60, balance}});
}

inline QByteArray file(std::initializer_list<std::string> records)
{
    QByteArray bytes;
    for (const std::string &line : records)
        bytes += QByteArray::fromStdString(line) + "\r\n";
    return bytes;
}

// Two accounts: the first with a year-crossing value date, 29 February, an
// unknown concept (42), texts in records 23, a currency record 24; the end
// record 88 after both.
inline QByteArray twoAccounts()
{
    return file({
        header("0200051332", "GARCIA LOPEZ JUAN"),
        movement("231231", "240102", "03", "1", "00000000006535", "MERCADONA"),
        texts("COMPRA TARJETA 4B", "VALENCIA"),
        texts("COMPRA TARJETA", ""),
        record({{1, "24"}, {3, "978"}}),
        movement("240229", "240229", "15", "2", "00000000185000", "EMPRESA EJEMPLO"),
        movement("240305", "240305", "42", "1", "00000000000005", ""),
        footer("2", "00000000123456"),
        header("0200099999", "GARCIA LOPEZ ANA"),
        movement("240310", "240310", "12", "1", "00000000002000", "CAJERO"),
        footer("1", "00000000000777"),
        record({{1, "88"}}),
    });
}

} // namespace balanzo::test::aeb43
