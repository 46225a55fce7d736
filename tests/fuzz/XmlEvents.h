// A handler for the XML scanner that keeps what it was told as one log and
// checks the promises every document the scanner takes must keep: one root,
// every element closed in order, no text outside the root, element names
// that are names.
#pragma once

#include "FuzzSupport.h"
#include "storage/XmlScanner.h"

#include <string>

namespace balanzo::fuzz {

class XmlEvents final : public XmlHandler
{
public:
    void startElement(std::string_view name) override
    {
        flushText();
        if (m_depth == 0 && m_rootSeen)
            fail("a second root element");
        if (name.empty() || name.find_first_of(" \t\r\n<>/=&\"'") != std::string_view::npos)
            fail("element name \"" + printable(name) + "\"");
        m_rootSeen = true;
        ++m_depth;
        m_log += '<';
        m_log += name;
        m_log += '>';
    }
    void endElement() override
    {
        flushText();
        if (m_depth == 0)
            fail("an end of element with none open");
        --m_depth;
        m_log += "</>";
    }
    void characters(std::string_view text) override
    {
        if (m_depth == 0)
            fail("text outside the root element: \"" + printable(text) + "\"");
        if (text.empty())
            fail("an empty piece of text");
        m_text += text;
    }

    // After a parse that did not throw.
    void checkComplete() const
    {
        if (!m_rootSeen || m_depth != 0)
            fail("the document was accepted with " + std::to_string(m_depth) + " elements open");
    }
    // The elements and their texts, a text told in pieces put together.
    const std::string &log() const { return m_log; }

private:
    void flushText()
    {
        if (m_text.empty())
            return;
        m_log += "T:";
        m_log += m_text;
        m_log += '\0';
        m_text.clear();
    }

    std::string m_log;
    std::string m_text;
    size_t m_depth = 0;
    bool m_rootSeen = false;
};

} // namespace balanzo::fuzz
