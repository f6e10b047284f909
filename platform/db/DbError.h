#pragma once
// Database refusals carry the Oracle-style code and text ("ORA-20001: ..."),
// because the error dialog and the callers read them that way.
#include <stdexcept>
#include <string>

namespace db {

class DbError : public std::runtime_error {
public:
  // code is the positive Oracle number: 20001 gives "ORA-20001: <text>".
  DbError(int code, const std::string& text);
  int Code() const { return code_; }
  // The text without the "ORA-nnnnn: " prefix.
  const std::string& Text() const { return text_; }

private:
  int code_;
  std::string text_;
};

// A value that cannot be converted (text to number, bad date text).
class ConversionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Oracle codes the layer raises itself.
namespace ora {
constexpr int UniqueConstraint = 1;        // ORA-00001
constexpr int InvalidIdentifier = 904;     // ORA-00904
constexpr int SqlNotEnded = 933;           // ORA-00933
constexpr int TableNotFound = 942;         // ORA-00942
constexpr int InvalidNumber = 1722;        // ORA-01722
constexpr int LogonDenied = 1017;          // ORA-01017
constexpr int CannotInsertNull = 1400;     // ORA-01400
constexpr int RoleNotGranted = 1924;       // ORA-01924
constexpr int NotADate = 1858;             // ORA-01858
constexpr int SequenceCurrval = 8002;      // ORA-08002
constexpr int SequenceNotFound = 2289;     // ORA-02289
constexpr int RoutineNotFound = 6550;      // ORA-06550
constexpr int ParentKeyNotFound = 2291;    // ORA-02291
constexpr int ChildRecordFound = 2292;     // ORA-02292
constexpr int GenericSql = 900;            // ORA-00900
constexpr int InsufficientPrivileges = 1031;  // ORA-01031
constexpr int ResourceBusy = 54;           // ORA-00054
constexpr int ValueTooLarge = 12899;       // ORA-12899
constexpr int PrecisionTooLarge = 1438;    // ORA-01438
constexpr int DivisorIsZero = 1476;        // ORA-01476
constexpr int TransactionRolledBack = 2091;  // ORA-02091
constexpr int DatabaseLinkNotFound = 2019;  // ORA-02019
constexpr int Cancelled = 1013;            // ORA-01013
}  // namespace ora

}  // namespace db
