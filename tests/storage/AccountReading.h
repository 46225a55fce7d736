// Helpers for reading account files held in memory in the storage tests.
#pragma once

#include "model/DataObject.h"
#include "ports/Progress.h"
#include "ports/RateProvider.h"
#include "storage/AccountFileReader.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace balanzo::test {

// A minimal account of version 2 with the given INFOSDATA values replaced
// and extra content after INFOSDATA.
inline std::string accountXml(const std::string &body,
                              const std::string &version = "2",
                              const std::string &crypt = "False",
                              const std::string &idc = "")
{
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?><ZAV_LX_V5><INFOSDATA><Version>)" + version
           + "</Version><CRYPT>" + crypt + "</CRYPT><IDC>" + idc
           + "</IDC><GROUP>Bancos</GROUP><OKSOLDE>True</OKSOLDE><SOLDE>1,00</SOLDE>"
             "</INFOSDATA>"
           + body + "</ZAV_LX_V5>\r\n";
}

inline std::string entryRecord(const std::string &inner)
{
    return "<RECORDCOMPTE>" + inner + "</RECORDCOMPTE>";
}

inline std::string entriesXml(const std::string &records)
{
    return accountXml("<COMPTEDATA>" + records + "</COMPTEDATA>");
}

// Every reader step on a fresh document; fails the test when a step fails.
inline void readAll(const std::string &bytes,
                    TDataObject &document,
                    UserMessages &messages,
                    bool silent = true,
                    ReadProblems *problems = nullptr)
{
    AccountFileReader reader = AccountFileReader::fromBytes(bytes);
    NoProgress progress;
    NoRates rates;
    const AccountInfos infos = reader.ReadInfos(document, messages, silent);
    ASSERT_TRUE(infos.versionAccepted);
    ASSERT_TRUE(reader.ReadPrivate(document, rates));
    ASSERT_TRUE(reader.ReadSchedule(document, progress));
    ASSERT_TRUE(reader.ReadBudget(document, progress));
    ASSERT_TRUE(reader.ReadEntries(document, progress));
    document.Cuenta.CRYPT = infos.crypt;
    document.Cuenta.GROUP = infos.group;
    if (problems)
        *problems = reader.problems();
}

inline void readAll(const std::string &bytes, TDataObject &document)
{
    ScriptedMessages messages;
    readAll(bytes, document, messages);
}

} // namespace balanzo::test
