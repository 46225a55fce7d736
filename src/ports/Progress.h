#pragma once

namespace balanzo {

// Progress bars of a long pass (the opening window's three bars, imports).
class Progress
{
public:
    virtual ~Progress() = default;
    virtual void setMaximum(int bar, int maximum) = 0;
    virtual void setPosition(int bar, int position) = 0;
    // Lets pending window events run so the window repaints.
    virtual void processEvents() = 0;
};

// For passes nobody watches (command line, benchmarks, other accounts' files).
class NoProgress final : public Progress
{
public:
    void setMaximum(int, int) override {}
    void setPosition(int, int) override {}
    void processEvents() override {}
};

} // namespace balanzo
