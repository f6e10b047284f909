/*
 * Fills a new database with a demonstration company's data, either in a local file or on a
 * PostgreSQL server. Both routes load the schema first, then open one transaction in which they
 * create the role and the login, run the same seeding routine, tie the login to company 1 and
 * commit. They differ in how they clean up: the file route deletes what it created, while the
 * server route rolls its transaction back. Both pass the original exception on to the caller.
 */
#include "database/demo/DemoBuilder.h"

#include <filesystem>
#include <vector>

#include "database/Schema.h"
#include "database/Sequences.h"
#include "database/demo/DemoParts.h"
#include "database/packages/Faturamento.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/PgConnection.h"

namespace database {

namespace {

// Runs inside the caller's transaction and neither starts nor commits one, so an exception from
// any step abandons the whole seeding. It needs the schema loaded and the tables empty of the
// fixed keys inserted here, such as companies 1 and 2. The supervisor password goes only to the
// billing part, and the certificate path may be empty.
void Seed(db::Connection& c, const std::string& user, const std::string& supervisorPassword,
          const std::string& certificado) {
  // Every part dates "today" and its hours from this one moment.
  demo::MomentoDemo momento(c);
  // The plant's federal inspection number (SIF) closes its certificates and guides.
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, INSCRICAO_ESTADUAL, "
            "CIDADE, UF, RAMO_ATIVIDADE, SIF) VALUES (1, 'Frigorífico Serra Azul Ltda', 'Serra Azul', '11222333000181', "
            "'0010000001', 'Campo Grande', 'MS', 'FRIG', '2610')");
  c.Execute("INSERT INTO TALVO.CONFIG_TALVO (ATIVA_LOG_AUDITORIA, CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL, "
            "CALCULO_FATURAMENTO) VALUES (1, 1058, '1', 'METODO_A')");
  c.Execute("INSERT INTO TALVO.PARAMETERS (NAME) VALUES ('talvo')");
  // The second company names no INSCRICAO_ESTADUAL or SIF, so those columns keep their defaults.
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF, "
            "RAMO_ATIVIDADE) VALUES (2, 'Serra Azul Agropecuária Ltda', 'Serra Azul Agro', '11222333000262', "
            "'Campo Grande', 'MS', 'AGRI')");

  // Each string is the finished list of values, pasted into the SQL unescaped, which works because
  // these are fixed literals. The last one becomes VALUES (3, 'Venda consignada', 0), a category
  // with ATIVA at 0.
  for (const char* categoria : {"1, 'Venda mercado interno', 1", "2, 'Venda para exportação', 1",
                                "3, 'Venda consignada', 0"})
    c.Execute(std::string("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
                          "VALUES (") + categoria + ")");
  // The login is stored in upper case, as in the EMPRESA_USUARIO row written after seeding, so
  // "ana" is "ANA" in both tables.
  c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, CTE_PERMITIR_FATURAR) "
                "VALUES (1, 1, 'Usuário de demonstração', UPPER(:u), 1)",
                {{"u", user}});
  // The parts run one after another because later ones build on rows of earlier ones; the notes
  // beside some calls name what must already be there. A new part belongs after the rows it relies
  // on and before the product copy and the counter adjustments that close this list.
  demo::SeedRegistry(c, user);
  demo::SeedBilling(c, user, supervisorPassword);
  demo::SeedTransportadoras(c, user);
  demo::SeedOrders(c, user);
  demo::SeedOrderItems(c, user);
  demo::SeedFinance(c, user);
  demo::SeedFornecedores(c, user);
  demo::SeedPecuaristas(c, user);
  demo::SeedAgentes(c, user);
  demo::SeedTitulosPagar(c, user);
  demo::SeedModalidadesPagar(c, user);
  demo::SeedTitulosPagarDistribuicao(c, user);
  demo::SeedFuncionarios(c, user);
  demo::SeedDocuments(c, user);
  demo::SeedNFeAutoridade(c);
  // The update has no WHERE, so it sets the certificate on every parameter row present at this
  // point and on none inserted later. With an empty path the seeded settings stay as they are.
  if (!certificado.empty())
    c.ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET TIPO_CERTIFICADO = 'A1', CAMINHO_CERTIFICADO = :c", {{"c", certificado}});
  demo::SeedTextGroups(c, user);
  demo::SeedReturns(c, user);
  demo::SeedNotasAvulsas(c, user);
  demo::SeedNotasAvulsasAbrenta(c, user);
  demo::SeedCertificadosMemo(c, user);
  demo::SeedNotasAvulsasBralmira(c, user);
  demo::SeedNotasAvulsasPastrilo(c, user);
  demo::SeedCertificadosKalumbo(c, user);
  demo::SeedCertificados(c, user);
  demo::SeedNotasAvulsasServicos(c, user);
  demo::SeedNotasSaidaGualtero(c, user);
  demo::SeedDevolucoesContinuadas(c, user);
  demo::SeedDevolucoesCalvestre(c, user);
  demo::SeedNotasSaidaTronvale(c, user);
  demo::SeedNotasSaidaMarvosa(c, user);
  demo::SeedNotasSaidaOstreva(c, user);
  demo::SeedDevolucoesMarvosaTronvale(c, user);
  demo::SeedNotasAvulsasZapella(c, user);
  demo::SeedDevolucoesPastrilo(c, user);
  demo::SeedNotasSaidaAbrenta(c, user);
  demo::SeedNotasAvulsasMarvosaTronvale(c, user);
  demo::SeedDevolucoesOstreliaVessaro(c, user);
  demo::SeedNotasEntrada(c, user);
  demo::SeedNotasEntradaDetalhe(c, user);
  demo::SeedNotasEntradaDocumentos(c, user);
  demo::SeedNotasEntradaItens(c, user);
  demo::SeedNotasEntradaDifal(c, user);
  demo::SeedNotasEntradaLotes(c, user);
  demo::SeedNotasEntradaDistribuicao(c, user);
  demo::SeedNotasEntradaOrdens(c, user);
  demo::SeedNotasEntradaAdiantamentos(c, user);
  demo::SeedDadosXml(c, user);
  demo::SeedImportacaoXmlMapeamento(c, user);  // after supplier 13320
  demo::SeedImportacaoXmlRegras(c, user);  // after the XML intake's supplier
  demo::SeedImportacaoXmlDistribuicao(c, user);
  demo::SeedImportacaoXmlOrdens(c, user);
  demo::SeedImportacaoXmlTitulos(c, user);
  demo::SeedImportacaoXmlVinculos(c, user);
  demo::SeedImportacaoXmlComandos(c, user);
  demo::SeedImportacaoXmlVerificacoes(c, user);
  demo::SeedImportacaoXmlGravacaoConclusao(c, user);
  demo::SeedImportacaoCTeAutomatica(c, user);
  demo::SeedImportacaoXmlAntiga(c, user);
  demo::SeedNotasEntradaTributacao(c, user);
  demo::SeedNotasEntradaBens(c, user);
  demo::SeedNotasEntradaRetencoes(c, user);
  demo::SeedNotasEntradaCusto(c, user);
  demo::SeedNotasEntradaTitulos(c, user);
  demo::SeedNotasEntradaFechamento(c, user);  // after supplier and category 13262
  demo::SeedNotasEntradaConferencia(c, user);
  demo::SeedNotasDestinadas(c, user);
  demo::SeedFretes(c, user);
  demo::SeedAlocacaoRomaneio(c, user);
  demo::SeedDevolucaoPedido(c, user);
  demo::SeedEntidadesClientes(c);
  demo::SeedFornecedorMarchant(c);
  demo::SeedMultiCTe(c, user);  // after every load list of company 1
  demo::SeedModelosDocumento(c, user);  // after the trip CT-e
  demo::SeedCertificadosAvulsosVessaro(c, user);
  demo::SeedCertificadosAvulsosDados(c, user);
  demo::SeedCertificadosAvulsosKalumbo(c, user);  // after load list 2350's products and clients
  demo::SeedSafeTrace(c, user);
  demo::SeedWebhooks(c);
  demo::SeedGuiasAvulsasDados(c, user);  // after the certificate names
  demo::SeedCheckout(c, user);
  demo::SeedMonitoramento(c, user);
  demo::SeedMonitoramentoApisul(c, user);
  demo::SeedMonitoramentoRavex(c, user);
  demo::SeedMonitoramentoSiviraFull(c, user);
  demo::SeedRoteirizacaoRavex(c, user);
  demo::SeedDocumentosCadastro(c);  // after every part that registers an entity
  // The materials register knows every product sold (the delivery receipts name them by it).
  c.Execute("INSERT INTO TALVO_MAT.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, TIPO_VENDA, NCM, ATIVO) "
            "SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.UNIDADE_MEDIDA, P.TIPO_VENDA, P.NCM, NVL(P.ATIVO, 1) "
            "FROM TALVO_VEN.PRODUTO P WHERE P.DESCRICAO IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM TALVO_MAT.PRODUTO M WHERE M.CODIGO_PRODUTO = P.SEQUENCIAL_PRODUTO)");
  // The seeds give their rows keys of their own: every sequence starts above them (the screens'
  // next invoice, title, order…), every slip counter above its account's slips and every
  // printed-invoice counter above its company's printed invoices.
  RaiseSequencesAboveRows(c);
  // These counters are set from the titles and invoices already stored, so a part that adds either
  // must run earlier.
  demo::ContadoresBoletoAcimaDosTitulos(c);
  demo::ContadoresNotaAcimaDasNotas(c);
  // Every invoice with items carries the ICMS rows its taxation writes; the seeds that type
  // invoices in rather than bill them leave them out.
  std::vector<db::Value> semLinhas;
  {
    // Picks invoices that have at least one item but no tax row of type 1. An invoice with an item
    // and only a type 2 row is picked; one with a type 1 row, or with no items, is not. The keys
    // are gathered first and the inner block ends the statement, so no cursor is still reading
    // TRIBUTACAO_SAIDA when the rebuild below starts.
    auto st = c.Prepare(
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA NS"
        " WHERE EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)"
        "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
        "                      AND T.CODIGO_TIPO_IMPOSTO = 1)"
        " ORDER BY 1");
    while (st.Step()) semLinhas.push_back(st.Column(0));
  }
  // Goes through the invoices in ascending key order, so the same seed data is always processed in
  // the same sequence.
  for (const db::Value& nota : semLinhas) packages::RefazLinhasIcms(c, nota);
}

}  // namespace

// Creates the file itself, so the path must be free. Both passwords are checked before anything
// touches the disk.
void BuildDemoDatabase(const std::string& path, const DemoCredentials& credentials) {
  if (credentials.password.empty() || credentials.rolePassword.empty())
    throw std::runtime_error("the demo database needs a login password and a role password");
  // This check stays outside the try block: if it threw inside, the handler would delete the very
  // file it had just refused to overwrite.
  if (std::filesystem::exists(path)) throw std::runtime_error("the file already exists: " + path);
  try {
    // The connection is declared inside the try block, so it is released before the handler
    // removes the files.
    auto c = db::Connection::Create(path);
    LoadSchema(*c);
    c->StartTransaction();
    c->CreateRole("TALVO_USER", credentials.rolePassword);
    c->CreateClerk(credentials.user, credentials.password);
    // the demo user administers the ERP's rights (the employee form's permission tabs)
    c->CreateRole("TALVO_ADMIN", credentials.rolePassword);
    c->GrantRole("TALVO_ADMIN", credentials.user);
    Seed(*c, credentials.user, credentials.supervisorPassword, credentials.certificado);
    // Only company 1 is tied to the login here; company 2 exists without such a row.
    c->ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (UPPER(:u), 1)",
                   {{"u", credentials.user}});
    c->Commit();
  } catch (...) {
    // The error_code form of remove does not throw when a file is missing or locked, so the
    // original exception survives to be rethrown. For "demo.db" the loop tries "demo.db",
    // "demo.db-wal" and "demo.db-shm", the last two being the journal files that can sit beside
    // the database.
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    throw;
  }
}

// Expects a server connection whose schema is already loaded, and no transaction open, since it
// starts and finishes its own.
void SeedDemoServerDatabase(db::Connection& c, const DemoCredentials& credentials) {
  c.StartTransaction();
  try {
    c.CreateRole("TALVO_USER", credentials.rolePassword);
    // The grant names the role, so it has to follow the role's creation.
    c.Server()->GrantSchemas("TALVO_USER");
    c.CreateClerk(credentials.user, credentials.password);
    // No TALVO_ADMIN here: on a cluster whose own administrator has that name, granting it would
    // make the demo user the cluster's administrator.
    Seed(c, credentials.user, credentials.supervisorPassword, credentials.certificado);
    c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (UPPER(:u), 1)",
                   {{"u", credentials.user}});
    c.Commit();
  } catch (...) {
    // The database belongs to the server and existed beforehand, so a failure undoes the
    // transaction's work instead of deleting anything.
    c.Rollback();
    throw;
  }
}

// Works on an existing database reached through the connection string and does not create one.
void BuildDemoServerDatabase(const std::string& conninfo, const DemoCredentials& credentials) {
  if (credentials.password.empty()) throw std::runtime_error("the demo database needs a login password");
  auto c = db::Connection::OpenServer(conninfo);
  // PostgreSQL folds unquoted names to lower case, so the schema written as TALVO in the SQL is
  // listed as 'talvo'. Checking before the first change means that a database already in use is
  // left untouched.
  if (c->QueryValue("SELECT COUNT(*) FROM pg_catalog.pg_namespace WHERE nspname = 'talvo'").AsInteger() > 0)
    throw std::runtime_error("the database already holds the system's schemas");
  // This and the schema load happen before SeedDemoServerDatabase opens its transaction, so they
  // are not part of what its rollback covers.
  c->Server()->InstallServerSupport();
  LoadSchema(*c);
  SeedDemoServerDatabase(*c, credentials);
}

}  // namespace database
