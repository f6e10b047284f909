#pragma once
// Registry of the replacement database routines: C++ stand-ins for the ERP's
// Oracle packages, registered by qualified name. Anonymous blocks
// ("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:empresa); END;") dispatch to them on the
// caller's connection and transaction; functions are also callable inside SQL.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace db {

class Connection;

// Arguments are in/out: a procedure writes its OUT arguments back into args.
using RoutineFn = std::function<Value(Connection&, std::vector<Value>& args)>;

// A table function: called in FROM with its arguments, bound or literal
// ("SELECT T.* FROM TABLE(TALVO_MAT.PKG_X.PPL_Y(:a, :b)) T", the TABLE( ) may
// be left out); it yields rows of the declared columns. Arguments a caller
// leaves out at the end are null.
using TableRows = std::vector<std::vector<Value>>;
using TableFn = std::function<TableRows(Connection&, const std::vector<Value>& args)>;

enum class RoutineKind { Procedure, Function, Table };

struct Routine {
  std::string name;  // upper-case qualified name
  RoutineKind kind;
  RoutineFn fn;
  // Table functions only: the arguments' and the result columns' upper-case names, and the rows.
  std::vector<std::string> arguments;
  std::vector<std::string> columns;
  TableFn rows;
};

// Registers (or replaces) a routine; the name is matched case-insensitively.
void RegisterRoutine(const std::string& qualifiedName, RoutineKind kind, RoutineFn fn);
// Registers (or replaces) a table function. Every row has one value per column.
void RegisterTableFunction(const std::string& qualifiedName, std::vector<std::string> arguments,
                           std::vector<std::string> columns, TableFn rows);
const Routine* FindRoutine(const std::string& qualifiedName);
std::vector<const Routine*> AllRoutines();
// Grows on every registration so connections know to register new SQL functions.
unsigned RoutineGeneration();

// Raises the error a package raises with RAISE_APPLICATION_ERROR(-code, text).
[[noreturn]] void RaiseApplicationError(int code, const std::string& text);

}  // namespace db
