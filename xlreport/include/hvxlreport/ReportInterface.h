#pragma once

#include <cstdint>

// The identities and dispatch ids of the spreadsheet report server HVXLReport: the contract
// with its callers, which reach the report objects only by ProgID and dispatch id.
namespace hvxlreport {

inline constexpr char kTimeReportProgId[] = "HoravantXL1.HoravsumXL1";
inline constexpr char kExpenseReportProgId[] = "HoravantXL1.ExpenseReportXL1";
inline constexpr char kTimeReportClsid[] = "{6B59E8DA-810C-11D1-91FF-444553540000}";
inline constexpr char kExpenseReportClsid[] = "{6B59E8DC-810C-11D1-91FF-444553540000}";
inline constexpr char kTypeLibraryId[] = "{6B59E8DD-810C-11D1-91FF-444553540000}";
inline constexpr char kTimeReportIid[] = "{6B59E8D9-810C-11D1-91FF-444553540000}";
inline constexpr char kExpenseReportIid[] = "{6B59E8DB-810C-11D1-91FF-444553540000}";
inline constexpr char kPemrikXLReportIid[] = "{0B752750-3B88-11D1-B02D-00609755988C}";

// The nine members of the default interfaces, in their interface order.
enum DispId : std::int32_t {
    kUserName = 0x68030007,         // property put, string
    kClientAlias = 0x68030006,      // property put, string
    kProjectAlias = 0x68030005,     // property put, string
    kActivityAlias = 0x68030004,    // property put, string
    kExpenseTypeAlias = 0x68030003, // property put, string
    kPaidByAlias = 0x68030002,      // property put, string
    kVendorAlias = 0x68030001,      // property put, string
    kGenerate = 0x60030008,         // method (database path, SELECT statement)
    kName = 0x68030000,             // property get, string
    // Not part of the interface: for administrators' tools. When set, Generate saves the
    // workbook to this .xlsx path and opens no spreadsheet program.
    kOutputFile = 0x68040000, // property put/get, string
};

// The source of the automation errors the report objects raise.
inline constexpr char kErrorSource[] = "HoravantXL1";

// Where the server reads its settings: HKEY_CURRENT_USER\<key>, value "Viewer" (REG_SZ): the
// command line that opens a finished report (the file's path is added as its last argument);
// empty or missing: the desktop's handler for .xlsx files (xdg-open).
inline constexpr char kSettingsKey[] = "Software\\Pemrik Software\\HVXLReport";
inline constexpr char kViewerValue[] = "Viewer";

} // namespace hvxlreport
