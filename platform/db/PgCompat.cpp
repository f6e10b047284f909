#include "platform/db/PgCompat.h"

namespace db {

// The Oracle behaviour orafce does not give, written once and installed with
// the schema. Sessions put talvo_ora, then orafce's oracle schema, before
// pg_catalog on their search path: an operator here hides the built-in one of
// the same argument types (/ of integers is decimal, || skips NULLs, dates
// add and subtract days), and a day number written to a timestamp column is
// converted by the assignment cast.
const char* PgCompatSql() {
  return R"SQL(
CREATE EXTENSION IF NOT EXISTS orafce;
-- The catalog of what the server has no counterpart for: global temporary tables.
CREATE SCHEMA IF NOT EXISTS talvo_sys;
GRANT USAGE ON SCHEMA talvo_sys TO PUBLIC;
CREATE TABLE IF NOT EXISTS talvo_sys.temp_tables (name VARCHAR(200) PRIMARY KEY, ddl TEXT NOT NULL);
GRANT SELECT ON talvo_sys.temp_tables TO PUBLIC;
DROP SCHEMA IF EXISTS talvo_ora CASCADE;
CREATE SCHEMA talvo_ora;
GRANT USAGE ON SCHEMA talvo_ora TO PUBLIC;
CREATE TABLE talvo_ora.dual (dummy VARCHAR(1));
INSERT INTO talvo_ora.dual VALUES ('X');
GRANT SELECT ON talvo_ora.dual TO PUBLIC;
-- Tests move a session's clock by days with the setting talvo.clock_offset.
CREATE FUNCTION talvo_ora.sysdate() RETURNS timestamp(0) LANGUAGE sql VOLATILE
  AS $$ SELECT pg_catalog.date_trunc('second', pg_catalog.clock_timestamp()::timestamp
       OPERATOR(pg_catalog.+) (COALESCE(NULLIF(pg_catalog.current_setting('talvo.clock_offset', true), '')::float8, 0)
       OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0) $$;
-- A number compared with text: Oracle converts the text to a number (ORA-01722 when it is none).
CREATE FUNCTION talvo_ora.num_eq(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.=) $2::numeric $$;
CREATE OPERATOR talvo_ora.= (LEFTARG = numeric, RIGHTARG = text, FUNCTION = talvo_ora.num_eq);
CREATE FUNCTION talvo_ora.text_eq(text, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog.=) $2 $$;
CREATE OPERATOR talvo_ora.= (LEFTARG = text, RIGHTARG = numeric, FUNCTION = talvo_ora.text_eq);
CREATE FUNCTION talvo_ora.num_ne(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.<>) $2::numeric $$;
CREATE OPERATOR talvo_ora.<> (LEFTARG = numeric, RIGHTARG = text, FUNCTION = talvo_ora.num_ne);
CREATE FUNCTION talvo_ora.text_ne(text, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog.<>) $2 $$;
CREATE OPERATOR talvo_ora.<> (LEFTARG = text, RIGHTARG = numeric, FUNCTION = talvo_ora.text_ne);
CREATE FUNCTION talvo_ora.num_lt(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.<) $2::numeric $$;
CREATE OPERATOR talvo_ora.< (LEFTARG = numeric, RIGHTARG = text, FUNCTION = talvo_ora.num_lt);
CREATE FUNCTION talvo_ora.text_lt(text, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog.<) $2 $$;
CREATE OPERATOR talvo_ora.< (LEFTARG = text, RIGHTARG = numeric, FUNCTION = talvo_ora.text_lt);
CREATE FUNCTION talvo_ora.num_le(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.<=) $2::numeric $$;
CREATE OPERATOR talvo_ora.<= (LEFTARG = numeric, RIGHTARG = text, FUNCTION = talvo_ora.num_le);
CREATE FUNCTION talvo_ora.text_le(text, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog.<=) $2 $$;
CREATE OPERATOR talvo_ora.<= (LEFTARG = text, RIGHTARG = numeric, FUNCTION = talvo_ora.text_le);
CREATE FUNCTION talvo_ora.num_gt(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.>) $2::numeric $$;
CREATE OPERATOR talvo_ora.> (LEFTARG = numeric, RIGHTARG = text, FUNCTION = talvo_ora.num_gt);
CREATE FUNCTION talvo_ora.text_gt(text, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog.>) $2 $$;
CREATE OPERATOR talvo_ora.> (LEFTARG = text, RIGHTARG = numeric, FUNCTION = talvo_ora.text_gt);
CREATE FUNCTION talvo_ora.num_ge(numeric, text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.>=) $2::numeric $$;
CREATE OPERATOR talvo_ora.>= (LEFTARG = numeric, RIGHTARG = text, FUNCTION = talvo_ora.num_ge);
CREATE FUNCTION talvo_ora.text_ge(text, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog.>=) $2 $$;
CREATE OPERATOR talvo_ora.>= (LEFTARG = text, RIGHTARG = numeric, FUNCTION = talvo_ora.text_ge);
-- A number where text is wanted, as Oracle converts it.
CREATE FUNCTION talvo_ora.lpad(text, numeric, text) RETURNS text LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT pg_catalog.lpad($1, $2::integer, $3) $$;
CREATE FUNCTION talvo_ora.lpad(numeric, numeric, text) RETURNS text LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT pg_catalog.lpad($1::text, $2::integer, $3) $$;
CREATE FUNCTION talvo_ora.rpad(text, numeric, text) RETURNS text LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT pg_catalog.rpad($1, $2::integer, $3) $$;
CREATE FUNCTION talvo_ora.upper(numeric) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT $1::text $$;
-- REPLACE with no replacement ('' is NULL) takes the text out, as in Oracle.
CREATE FUNCTION talvo_ora.replace(text, text, text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE WHEN $2 IS NULL THEN $1 ELSE pg_catalog.replace($1, $2, COALESCE($3, '')) END $$;
CREATE FUNCTION talvo_ora.replace(text, text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT talvo_ora.replace($1, $2, NULL) $$;
-- A login or role as the application names it: without the database's login prefix.
CREATE FUNCTION talvo_ora.application_name(login text) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT pg_catalog.upper(CASE WHEN p.v OPERATOR(pg_catalog.<>) '' AND pg_catalog.starts_with(login, p.v)
       THEN pg_catalog.substr(login, pg_catalog.length(p.v) OPERATOR(pg_catalog.+) 1) ELSE login END)
       FROM (SELECT COALESCE(pg_catalog.current_setting('talvo.login_prefix', true), '') AS v) p $$;
-- The clerk's login: a session that took the application role runs as the program's login
-- and names the clerk in talvo.clerk.
CREATE FUNCTION talvo_ora.clerk_login() RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT COALESCE(NULLIF(pg_catalog.current_setting('talvo.clerk', true), ''), session_user::text) $$;
CREATE FUNCTION talvo_ora.login_user() RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT talvo_ora.application_name(talvo_ora.clerk_login()) $$;
CREATE FUNCTION talvo_ora.login_uid() RETURNS numeric LANGUAGE sql STABLE
  AS $$ SELECT oid::int8::numeric FROM pg_catalog.pg_roles WHERE rolname OPERATOR(pg_catalog.=) talvo_ora.clerk_login() $$;
-- The direct grants of roles to logins, as the embedded back-end's catalog lists them. Under a
-- login prefix only the database's own logins and roles are listed: another database's on the
-- same cluster are none of its business.
CREATE VIEW talvo_ora."SYS.ROLE_GRANTS" AS
  SELECT talvo_ora.application_name(r.rolname::text) AS role, talvo_ora.application_name(u.rolname::text) AS username
    FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid OPERATOR(pg_catalog.=) m.roleid
    JOIN pg_catalog.pg_roles u ON u.oid OPERATOR(pg_catalog.=) m.member
    CROSS JOIN (SELECT COALESCE(pg_catalog.current_setting('talvo.login_prefix', true), '') AS v) p
   WHERE p.v OPERATOR(pg_catalog.=) ''
      OR (pg_catalog.starts_with(r.rolname::text, p.v) AND pg_catalog.starts_with(u.rolname::text, p.v));
GRANT SELECT ON talvo_ora."SYS.ROLE_GRANTS" TO PUBLIC;
-- The columns of the schemas' tables and views, as Oracle's catalog view lists them.
CREATE VIEW talvo_ora.all_tab_columns AS
  SELECT pg_catalog.upper(c.table_schema::text) AS owner, pg_catalog.upper(c.table_name::text) AS table_name,
         pg_catalog.upper(c.column_name::text) AS column_name, pg_catalog.upper(c.data_type::text) AS data_type,
         c.ordinal_position::numeric AS column_id
    FROM information_schema.columns c
   WHERE c.table_schema::text OPERATOR(pg_catalog.~~) 'talvo%'
     AND c.table_schema::text OPERATOR(pg_catalog.<>) ALL (ARRAY['talvo_ora', 'talvo_sys']);
GRANT SELECT ON talvo_ora.all_tab_columns TO PUBLIC;
-- Package state the session wrote (the current company ...): null when never set.
CREATE FUNCTION talvo_ora.package_state(key text) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT NULLIF(pg_catalog.current_setting(pg_catalog.concat('talvo.pkg_', key), true), '') $$;
CREATE FUNCTION talvo_ora.day_number(numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT (timestamp '1899-12-30' OPERATOR(pg_catalog.+) ($1::float8 OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0) $$;
CREATE CAST (numeric AS timestamp) WITH FUNCTION talvo_ora.day_number(numeric) AS ASSIGNMENT;
-- Text written to a number column is converted, as Oracle does (DECODE(:x, 0, NULL, :x) is text
-- when nothing tells the server the bound value's type); text that is no number fails with ORA-01722.
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_cast WHERE castsource = 'text'::regtype AND casttarget = 'numeric'::regtype) THEN
    CREATE CAST (text AS numeric) WITH INOUT AS ASSIGNMENT;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_cast WHERE castsource = 'varchar'::regtype AND casttarget = 'numeric'::regtype) THEN
    CREATE CAST (varchar AS numeric) WITH INOUT AS ASSIGNMENT;
  END IF;
END $$;
-- TRUNC(:dia) with nothing bound, or a whole day number sent as text: the server cannot tell a
-- date from a number there, and the system truncates only dates so.
CREATE FUNCTION talvo_ora.trunc(text) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT CASE WHEN $1 ~ '^\s*-?[0-9]+(\.[0-9]*)?\s*$'
                    THEN pg_catalog.date_trunc('day', talvo_ora.day_number($1::numeric))
                    ELSE pg_catalog.date_trunc('day', $1::timestamp) END::timestamp(0) $$;
-- NVL of one type, chosen by the first value's (a bound null takes the other's): orafce's
-- forms would make NVL(:x, 0) ambiguous, so the server has these only.
DO $$ DECLARE f regprocedure; BEGIN
  FOR f IN SELECT p.oid::regprocedure FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname = 'oracle' AND p.proname = 'nvl' LOOP
    EXECUTE format('ALTER EXTENSION orafce DROP FUNCTION %s', f);
    EXECUTE format('DROP FUNCTION %s', f);
  END LOOP;
END $$;
CREATE FUNCTION talvo_ora.nvl(text, text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE($1, $2) $$;
CREATE FUNCTION talvo_ora.nvl(numeric, numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE($1, $2) $$;
CREATE FUNCTION talvo_ora.nvl(timestamp, timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE
  AS $$ SELECT COALESCE($1, $2) $$;
-- Text and a number: Oracle gives the text (NVL(MOEDA_NACIONAL, -1)). The number's type is one no
-- expression has exactly, and numbers have exact forms: a value bound alone stays a number (NVL(:x, 0)).
CREATE FUNCTION talvo_ora.nvl(text, float8) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT COALESCE($1, pg_catalog.trim_scale($2::numeric)::text) $$;
CREATE FUNCTION talvo_ora.nvl(numeric, integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE($1, $2) $$;
CREATE FUNCTION talvo_ora.nvl(numeric, bigint) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE($1, $2) $$;
-- A day number bound beside a date (NVL(:dia, SYSDATE)): the date.
CREATE FUNCTION talvo_ora.nvl(numeric, timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE
  AS $$ SELECT COALESCE(talvo_ora.day_number($1), $2) $$;
CREATE FUNCTION talvo_ora.nvl(timestamp, numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE
  AS $$ SELECT COALESCE($1, talvo_ora.day_number($2)) $$;
CREATE FUNCTION talvo_ora.nvl(bytea, bytea) RETURNS bytea LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE($1, $2) $$;
CREATE FUNCTION talvo_ora.div(integer, integer) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog./) $2::numeric $$;
CREATE FUNCTION talvo_ora.div(integer, bigint) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog./) $2::numeric $$;
CREATE FUNCTION talvo_ora.div(bigint, integer) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog./) $2::numeric $$;
CREATE FUNCTION talvo_ora.div(bigint, bigint) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1::numeric OPERATOR(pg_catalog./) $2::numeric $$;
CREATE OPERATOR talvo_ora./ (LEFTARG = integer, RIGHTARG = integer, FUNCTION = talvo_ora.div);
CREATE OPERATOR talvo_ora./ (LEFTARG = bigint, RIGHTARG = bigint, FUNCTION = talvo_ora.div);
CREATE OPERATOR talvo_ora./ (LEFTARG = integer, RIGHTARG = bigint, FUNCTION = talvo_ora.div);
CREATE OPERATOR talvo_ora./ (LEFTARG = bigint, RIGHTARG = integer, FUNCTION = talvo_ora.div);
CREATE FUNCTION talvo_ora.concat(text, text) RETURNS text LANGUAGE sql IMMUTABLE
  AS $$ SELECT NULLIF(pg_catalog.concat($1, $2), '') $$;
-- A number joined to text reads as Oracle writes it: no trailing zeros of its scale (230, not 230.0).
CREATE FUNCTION talvo_ora.as_text(anynonarray) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT CASE WHEN pg_catalog.pg_typeof($1) OPERATOR(pg_catalog.=) 'numeric'::regtype
                    THEN pg_catalog.trim_scale($1::text::numeric)::text ELSE $1::text END $$;
CREATE FUNCTION talvo_ora.concat(text, anynonarray) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT NULLIF(pg_catalog.concat($1, talvo_ora.as_text($2)), '') $$;
CREATE FUNCTION talvo_ora.concat(anynonarray, text) RETURNS text LANGUAGE sql STABLE
  AS $$ SELECT NULLIF(pg_catalog.concat(talvo_ora.as_text($1), $2), '') $$;
CREATE OPERATOR talvo_ora.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = talvo_ora.concat);
CREATE OPERATOR talvo_ora.|| (LEFTARG = text, RIGHTARG = anynonarray, FUNCTION = talvo_ora.concat);
CREATE OPERATOR talvo_ora.|| (LEFTARG = anynonarray, RIGHTARG = text, FUNCTION = talvo_ora.concat);
CREATE FUNCTION talvo_ora.date_add(timestamp, numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT ($1 OPERATOR(pg_catalog.+) ($2::float8 OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0) $$;
CREATE FUNCTION talvo_ora.date_add(numeric, timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.date_add($2, $1) $$;
CREATE FUNCTION talvo_ora.date_sub(timestamp, numeric) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT ($1 OPERATOR(pg_catalog.-) ($2::float8 OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0) $$;
CREATE FUNCTION talvo_ora.date_diff(timestamp, timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT EXTRACT(epoch FROM $1 OPERATOR(pg_catalog.-) $2) OPERATOR(pg_catalog./) 86400 $$;
CREATE OPERATOR talvo_ora.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = talvo_ora.date_add);
CREATE OPERATOR talvo_ora.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_add);
CREATE OPERATOR talvo_ora.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = talvo_ora.date_sub);
CREATE OPERATOR talvo_ora.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_diff);
-- A day number bound where a date is subtracted from it (TRUNC(:dia) - VENCIMENTO).
CREATE FUNCTION talvo_ora.date_diff(numeric, timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.date_diff(talvo_ora.day_number($1), $2) $$;
CREATE OPERATOR talvo_ora.- (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_diff);
-- Whole days too: an exact match, before orafce's operators of its own date type.
CREATE FUNCTION talvo_ora.date_add(timestamp, integer) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT ($1 OPERATOR(pg_catalog.+) ($2 OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0) $$;
CREATE FUNCTION talvo_ora.date_add(integer, timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.date_add($2, $1) $$;
CREATE FUNCTION talvo_ora.date_sub(timestamp, integer) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT ($1 OPERATOR(pg_catalog.-) ($2 OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0) $$;
CREATE OPERATOR talvo_ora.+ (LEFTARG = timestamp, RIGHTARG = integer, FUNCTION = talvo_ora.date_add);
CREATE OPERATOR talvo_ora.+ (LEFTARG = integer, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_add);
CREATE OPERATOR talvo_ora.- (LEFTARG = timestamp, RIGHTARG = integer, FUNCTION = talvo_ora.date_sub);
CREATE FUNCTION talvo_ora.date_add(timestamp, bigint) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT ($1 OPERATOR(pg_catalog.+) ($2 OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0) $$;
CREATE FUNCTION talvo_ora.date_add(bigint, timestamp) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.date_add($2, $1) $$;
CREATE FUNCTION talvo_ora.date_sub(timestamp, bigint) RETURNS timestamp(0) LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT ($1 OPERATOR(pg_catalog.-) ($2 OPERATOR(pg_catalog.*) interval '1 day'))::timestamp(0) $$;
CREATE OPERATOR talvo_ora.+ (LEFTARG = timestamp, RIGHTARG = bigint, FUNCTION = talvo_ora.date_add);
CREATE OPERATOR talvo_ora.+ (LEFTARG = bigint, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_add);
CREATE OPERATOR talvo_ora.- (LEFTARG = timestamp, RIGHTARG = bigint, FUNCTION = talvo_ora.date_sub);
-- A day number bound where a date is compared (WHERE EMISSAO >= :dia).
CREATE FUNCTION talvo_ora.date_eq(timestamp, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.=) talvo_ora.day_number($2) $$;
CREATE OPERATOR talvo_ora.= (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = talvo_ora.date_eq);
CREATE FUNCTION talvo_ora.date_eq(numeric, timestamp) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.day_number($1) OPERATOR(pg_catalog.=) $2 $$;
CREATE OPERATOR talvo_ora.= (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_eq);
CREATE FUNCTION talvo_ora.date_ne(timestamp, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.<>) talvo_ora.day_number($2) $$;
CREATE OPERATOR talvo_ora.<> (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = talvo_ora.date_ne);
CREATE FUNCTION talvo_ora.date_ne(numeric, timestamp) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.day_number($1) OPERATOR(pg_catalog.<>) $2 $$;
CREATE OPERATOR talvo_ora.<> (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_ne);
CREATE FUNCTION talvo_ora.date_lt(timestamp, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.<) talvo_ora.day_number($2) $$;
CREATE OPERATOR talvo_ora.< (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = talvo_ora.date_lt);
CREATE FUNCTION talvo_ora.date_lt(numeric, timestamp) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.day_number($1) OPERATOR(pg_catalog.<) $2 $$;
CREATE OPERATOR talvo_ora.< (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_lt);
CREATE FUNCTION talvo_ora.date_le(timestamp, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.<=) talvo_ora.day_number($2) $$;
CREATE OPERATOR talvo_ora.<= (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = talvo_ora.date_le);
CREATE FUNCTION talvo_ora.date_le(numeric, timestamp) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.day_number($1) OPERATOR(pg_catalog.<=) $2 $$;
CREATE OPERATOR talvo_ora.<= (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_le);
CREATE FUNCTION talvo_ora.date_gt(timestamp, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.>) talvo_ora.day_number($2) $$;
CREATE OPERATOR talvo_ora.> (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = talvo_ora.date_gt);
CREATE FUNCTION talvo_ora.date_gt(numeric, timestamp) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.day_number($1) OPERATOR(pg_catalog.>) $2 $$;
CREATE OPERATOR talvo_ora.> (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_gt);
CREATE FUNCTION talvo_ora.date_ge(timestamp, numeric) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT $1 OPERATOR(pg_catalog.>=) talvo_ora.day_number($2) $$;
CREATE OPERATOR talvo_ora.>= (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = talvo_ora.date_ge);
CREATE FUNCTION talvo_ora.date_ge(numeric, timestamp) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT
  AS $$ SELECT talvo_ora.day_number($1) OPERATOR(pg_catalog.>=) $2 $$;
CREATE OPERATOR talvo_ora.>= (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = talvo_ora.date_ge);
-- Every desk's session logs in as the same program login, and the server lets a login
-- signal and watch its own other sessions: a clerk's session could cancel or end a
-- colleague's, or read the statements a colleague runs. The program needs none of it.
DO $$ DECLARE f regprocedure; BEGIN
  FOR f IN SELECT p.oid::regprocedure FROM pg_catalog.pg_proc p
            WHERE p.pronamespace = 'pg_catalog'::regnamespace
              AND (p.proname IN ('pg_cancel_backend', 'pg_terminate_backend', 'pg_stat_get_activity',
                                 'pg_log_backend_memory_contexts', 'pg_blocking_pids', 'pg_safe_snapshot_blocking_pids')
                   OR p.proname LIKE 'pg\_stat\_get\_backend\_%') LOOP
    EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f);
  END LOOP;
END $$;
REVOKE SELECT ON pg_catalog.pg_stat_activity, pg_catalog.pg_locks FROM PUBLIC;
)SQL";
}

}  // namespace db
