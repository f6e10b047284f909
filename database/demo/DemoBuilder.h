#pragma once
// Builds the demo database: one meat-packing company with a login user, its
// configuration, a few clients and products. Later features add their rows here.
#include <string>

#include "platform/db/Connection.h"

namespace database {

struct DemoCredentials {
  std::string user = "DEMO";
  std::string password{};      // the demo login's password
  std::string rolePassword{};  // password of the application role TALVO_USER
  std::string supervisorPassword{};  // the demo supervisor's login; empty: no supervisor
  // The demo certificate (scripts/demo's cliente.pfx) the companies' e-document
  // settings name; empty: none named. Its password stays in the settings file.
  std::string certificado{};
};

// Creates the file; raises when it exists or a step fails (the half-built file is removed).
void BuildDemoDatabase(const std::string& path, const DemoCredentials& credentials);

// The master database of a replicated installation (reached as the database link
// MASTER through the deployment setting masterDatabase): one order of its own.
void BuildDemoMasterDatabase(const std::string& path);

// The same company on a server database: conninfo names an empty database and its
// administrator (the password from PGPASSFILE, never the command line). The schema, the
// application role TALVO_USER with every table of the system's schemas, the logins and
// the rows; the rows and logins in one transaction, nothing of them on failure.
void BuildDemoServerDatabase(const std::string& conninfo, const DemoCredentials& credentials);

// Its logins and rows on a server database that holds the schema already (conn of an
// administrator), in one transaction.
void SeedDemoServerDatabase(db::Connection& conn, const DemoCredentials& credentials);

// The book the demo's tax authority (talvo-fake-sefaz) starts from: every NF-e the demo
// stores as authorised with its key and protocol, so that the authority knows them as it
// knows the notes it authorised itself (their cancellation is then accepted), and its
// protocol count set after the highest protocol of its shape the database holds (notes,
// cancellations, CT-e, MDF-e), so it never gives one again. One line a note, in the
// authority's book format; the file is written whole or not at all.
void WriteDemoAuthorityBook(db::Connection& conn, const std::string& file);

// The documents the demo's XML store (talvo-fake-xmlstore) serves: every document addressed to
// a company (TALVO_FIS.MDE_CONSULTARETORNO) with its key, situation, the company's CNPJ and the
// issue date, one a line separated by tabs; the file is written whole or not at all.
void WriteDemoXmlStoreDocuments(db::Connection& conn, const std::string& file);

}  // namespace database
