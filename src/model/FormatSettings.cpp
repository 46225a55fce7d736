/*
 * Builds the Spanish defaults, keeps the one settings object of the process and swaps it for the
 * length of a scope. The shared object starts as a copy of the defaults at the first call of
 * formatSettings(), which returns a reference, so an assignment through it changes what later
 * formatting reads.
 */
#include "model/FormatSettings.h"

namespace balanzo {

TFormatSettings TFormatSettings::spanish()
{
    TFormatSettings s;
    s.LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    // The euro sign as its single Windows-1252 byte.
    s.CurrencyString = "\x80";
    const char *longMonths[] = {"enero",
                                "febrero",
                                "marzo",
                                "abril",
                                "mayo",
                                "junio",
                                "julio",
                                "agosto",
                                "septiembre",
                                "octubre",
                                "noviembre",
                                "diciembre"};
    const char *shortMonths[]
        = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
    const char *longDays[]
        = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
    const char *shortDays[] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
    for (int i = 0; i < 12; ++i) {
        s.LongMonthNames[size_t(i)] = longMonths[i];
        s.ShortMonthNames[size_t(i)] = shortMonths[i];
    }
    for (int i = 0; i < 7; ++i) {
        // The day names hold accented letters, so they pass through ansi(); the month names are
        // plain ASCII and need no conversion.
        s.LongDayNames[size_t(i)] = ansi(longDays[i]);
        s.ShortDayNames[size_t(i)] = ansi(shortDays[i]);
    }
    return s;
}

TFormatSettings &formatSettings()
{
    static TFormatSettings settings = TFormatSettings::spanish();
    return settings;
}

// The member initialiser copies the current settings before the body overwrites them. Nested
// objects must end in reverse order, as local variables do.
ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings &settings)
    : m_saved(formatSettings())
{
    formatSettings() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings()
{
    formatSettings() = m_saved;
}

} // namespace balanzo
