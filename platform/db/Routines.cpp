/*
 * Keeps one process-wide table of routines, keyed by upper-case qualified name, that registration
 * fills and lookups read under a single mutex. Both kinds of registration end in the same map and
 * raise the same generation counter. Lookups hand out pointers into the map, which stay valid
 * after the lock is released because map nodes do not move and nothing here erases one.
 */
#include "platform/db/Routines.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/db/DbError.h"

namespace db {

namespace {
struct Registry {
  std::mutex mutex;
  std::map<std::string, Routine> routines;
  unsigned generation = 0;
};
Registry& registry() {
  // Built on first use, so registrations made during static initialization find it ready.
  static Registry r;
  return r;
}
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}
}  // namespace

void RegisterRoutine(const std::string& qualifiedName, RoutineKind kind, RoutineFn fn) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::string name = Upper(qualifiedName);
  r.routines[name] = Routine{name, kind, std::move(fn), {}, {}, {}};
  // Raised under the same lock as the insert, so whoever sees the new number also finds the
  // routine.
  ++r.generation;
}

void RegisterTableFunction(const std::string& qualifiedName, std::vector<std::string> arguments,
                           std::vector<std::string> columns, TableFn rows) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::string name = Upper(qualifiedName);
  for (auto& a : arguments) a = Upper(a);
  for (auto& c : columns) c = Upper(c);
  // A table routine has an empty fn; only rows can be called.
  Routine routine{name, RoutineKind::Table, nullptr, std::move(arguments), std::move(columns), std::move(rows)};
  r.routines[name] = std::move(routine);
  ++r.generation;
}

const Routine* FindRoutine(const std::string& qualifiedName) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.routines.find(Upper(qualifiedName));
  return it == r.routines.end() ? nullptr : &it->second;
}

std::vector<const Routine*> AllRoutines() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<const Routine*> out;
  for (auto& [_, routine] : r.routines) out.push_back(&routine);
  return out;
}

unsigned RoutineGeneration() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.generation;
}

void RaiseApplicationError(int code, const std::string& text) {
  // Takes either sign: -20001 and 20001 both raise error 20001.
  throw DbError(code < 0 ? -code : code, text);
}

}  // namespace db
