#include "database/ChangeLog.h"

#include <algorithm>
#include <cctype>

#include "platform/db/SqlTokenizer.h"

namespace database {

const std::vector<std::string>& TabelasComRegistroDeAlteracoes() {
  static const std::vector<std::string> tabelas = {
      "TALVO_PEC.PECUARISTA",           "TALVO_PEC.ASSESSOR_PECUARIO",   "TALVO_FIN.REPRESENTANTE",
      "TALVO_COOP.COOPERADO",           "TALVO_VEN.TRANSPORTADORA",      "TALVO_VEN.ENTIDADE",
      "TALVO_RH.FUNCIONARIO",           "TALVO_FIN.CLIENTE",             "TALVO_MAT.FORNECEDOR",
      "TALVO_VEN.TRANSPORTADORA_SEGURO", "TALVO_FIN.INSTRUCAO_CLIENTE",  "TALVO_FIN.ESPECIE_COBRANCA_CLIENTE",
      "TALVO_VEN.LINHA_CLIENTE",        "TALVO_FIN.CLIENTE_ETIQUETA",    "TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE",
      "TALVO_FIN.CLIENTE_TABELA_PRECO", "TALVO_VEN.CNAE_CLIENTE"};
  return tabelas;
}

namespace {

// Large objects have no text form worth logging; a password (a column named SENHA...) is never
// copied into the log, where every user of the history could read it.
bool Logged(const db::Connection::TableColumn& c) {
  for (const char* type : {"BLOB", "CLOB", "NCLOB", "LONG", "RAW", "BFILE"})
    if (c.type.rfind(type, 0) == 0) return false;
  std::string nome = c.name;
  std::transform(nome.begin(), nome.end(), nome.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return nome.rfind("SENHA", 0) != 0;
}

// A column named by a reserved word ("DEFAULT") is written quoted, as its table declares it.
std::string Column(const std::string& row, const std::string& name) {
  return row + "." + (db::IsSqlKeyword(name) ? "\"" + name + "\"" : name);
}

std::string AsText(const std::string& row, const db::Connection::TableColumn& c) {
  const bool text = c.type.rfind("VARCHAR", 0) == 0 || c.type.rfind("CHAR", 0) == 0 || c.type.rfind("NVARCHAR", 0) == 0;
  return text ? Column(row, c.name) : "TO_CHAR(" + Column(row, c.name) + ")";
}

// SQLite allows 500 terms in a compound SELECT: a wide table logs in chunks.
constexpr size_t kColumnsPerStatement = 100;

}  // namespace

std::string ChangeLogTriggerDdl(const std::string& table, const std::vector<db::Connection::TableColumn>& columns) {
  std::vector<db::Connection::TableColumn> logged;
  for (const auto& c : columns)
    if (Logged(c)) logged.push_back(c);
  if (logged.empty()) return {};
  std::string key;
  for (const auto& c : columns)
    if (c.name == "CODIGO_CLIENTE") key = c.name;
  if (key.empty())
    for (const auto& c : columns)
      if (c.primaryKey && key.empty()) key = c.name;
  if (key.empty()) key = columns.front().name;

  const size_t dot = table.find('.');
  const std::string schema = table.substr(0, dot), name = table.substr(dot + 1);
  std::string ddl;
  const struct {
    const char* event;
    const char* operation;
    const char* keyRow;  // the row whose key names the change
  } events[] = {{"INSERT", "I", ":NEW"}, {"UPDATE", "U", ":NEW"}, {"DELETE", "D", ":OLD"}};
  for (const auto& e : events) {
    ddl += "CREATE OR REPLACE TRIGGER " + schema + ".TG_LOG_" + e.operation + "_" + name + "\nAFTER " + e.event +
           " ON " + table + "\nFOR EACH ROW\nBEGIN\n";
    for (size_t from = 0; from < logged.size(); from += kColumnsPerStatement) {
      ddl += "  INSERT INTO TALVO.PARAMETRO_LOG (ID_PARAMETRO_LOG, NOME_TABELA, CHAVE_TABELA, NOME_CAMPO, VALOR_ANTERIOR,"
             " VALOR_ATUAL, OPERACAO, USUARIO, DATA_ALTERACAO)\n"
             "  SELECT TALVO.SQ_PARAMETRO_LOG.NEXTVAL, '" + table + "', TO_CHAR(" + e.keyRow + "." + key +
             "), M.CAMPO, M.ANTERIOR, M.ATUAL, '" + e.operation + "', USER, SYSDATE\n    FROM (";
      const size_t to = std::min(logged.size(), from + kColumnsPerStatement);
      for (size_t k = from; k < to; ++k) {
        const auto& c = logged[k];
        const std::string before = e.operation[0] == 'I' ? "NULL" : AsText(":OLD", c);
        const std::string after = e.operation[0] == 'D' ? "NULL" : AsText(":NEW", c);
        ddl += std::string(k == from ? "" : "\n          UNION ALL ") + "SELECT '" + c.name + "' CAMPO, " + before +
               " ANTERIOR, " + after + " ATUAL FROM DUAL";
      }
      // Only what changed: DECODE holds two NULLs equal.
      ddl += ") M\n   WHERE DECODE(M.ANTERIOR, M.ATUAL, 0, 1) = 1;\n";
    }
    ddl += "END;\n";
  }
  return ddl;
}

void InstallChangeLogTriggers(db::Connection& conn) {
  for (const std::string& table : TabelasComRegistroDeAlteracoes()) {
    const auto columns = conn.TableColumns(table);
    if (columns.empty()) continue;  // the table comes with a later part of the schema
    conn.ExecuteScript(ChangeLogTriggerDdl(table, columns));
  }
}

}  // namespace database
