#pragma once
// What the PostgreSQL back-end installs on the server besides the schemas:
// orafce and the talvo_ora schema (DUAL, SYSDATE, USER, Oracle's operators).

namespace db {

// The search path every session of the back-end runs with.
inline constexpr const char* kPgSearchPath = "talvo_ora, oracle, pg_catalog, public";

// Idempotent SQL script; an administrator of the cluster runs it.
const char* PgCompatSql();

}  // namespace db
