// Texts the program writes into records by itself, as Windows-1252 bytes.
#pragma once

namespace balanzo {

inline constexpr const char *kTransferType = "Traspasos";
inline constexpr const char *kIncomeText = "Ingreso";
inline constexpr const char *kExpenseText = "Gasto";
inline constexpr const char *kSplitCategory = "[Operaci\xF3n desglosada]";
inline constexpr const char *kCreationPayee = "Creaci\xF3n de la cuenta";
// The payee of the entries the program adds itself (adjustments, roundings).
inline constexpr const char *kProgramName = "Balanzo";

} // namespace balanzo
