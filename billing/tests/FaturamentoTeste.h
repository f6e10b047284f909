/*
 * Puts the billing screen on a database of its own: set-up replaces the two globals the screen
 * depends on, DataModule_Library and Application, and tear-down puts the previous ones back. A
 * test writes its rows through the SQL helpers first, then calls Abre, because showing the screen
 * may already run the search. The form stays in f, so tear-down can free it while the session is
 * still attached. Dates are counted back from hoje, the server day read once during set-up.
 */
#pragma once
// Fixture of the billing screen: a test database on the shared data module,
// the library's application object, scripted messages and dialogs, companies
// 1 "FRIG", 2 "AGRI", 3 "PEC" and 100, the user allowed in all of them, and
// helpers that write load lists, orders and invoices.
#include <QWidget>
#include <cmath>
#include <memory>
#include <string>

#include "billing/U_Faturamento.h"
#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fat {

class FaturamentoTeste : public ui::testing::ScreenTest {
protected:
  // The base class comes first because app is its object. Login must precede Empresa, which grants
  // access to whoever the session's USER is.
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previousModule_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    previousApp_ = Application;
    Application = app.get();
    session_->CreateUser("faturista", "pw");
    session_->Login("faturista", "pw");
    // Dropping the time fraction leaves midnight, so adding 0.25 to hoje means 06:00 of the same
    // day.
    hoje = std::floor(session_->SysDate());
    Empresa(1, "Frigorífico Serra Azul", "FRIG");
    Empresa(2, "Agro Campo Verde", "AGRI");
    Empresa(3, "Pecuária Boa Vista", "PEC");
    Empresa(100, "Filial Cem", "FRIG");
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO, FORMA_FATURAMENTO) VALUES ('METODO_A', 'R')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Boleto', 'CO')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA) "
        "VALUES (1, '1001', 'Carcaça bovina', 'P')");
  }
  // Frees the form before detaching the database and restoring the globals. A test that frees f
  // itself must also set it to nullptr, or it would be freed twice here.
  void TearDown() override {
    if (f) ui::Free(f);
    f = nullptr;
    ScreenTest::TearDown();
    Application = previousApp_;
    module_.Database1.DetachHandle();
    DataModule_Library = previousModule_;
  }

public:
  void Sql(const std::string& s) { session_->Execute(s); }
  void Sql(const std::string& s, const db::Params& p) { session_->ExecuteWith(s, p); }
  db::Value Valor(const std::string& s) { return session_->QueryValue(s); }

  void Empresa(int codigo, const std::string& nome, const std::string& ramo) {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (:c, :n, :r)",
        {{"c", codigo}, {"n", nome}, {"r", ramo}});
    // Access is a separate row; a company inserted without it stays out of the screen's company
    // list.
    Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, :c FROM DUAL", {{"c", codigo}});
  }
  // Company parameters; null leaves the column empty.
  void Parametros(int empresa, db::Value automatica, int controle = 0, int expedicaoSimplificada = 0) {
    // Plain insert: a second call for the same company adds another row, so tests that change
    // parameters delete the old row first.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, ATIVAR_CONTROLE_DT_FATURAMENTO, "
        "EXPEDICAO_MANUAL_SIMPLIFICADA) VALUES (:e, :a, :c, :x)",
        {{"e", empresa}, {"a", automatica}, {"c", controle}, {"x", expedicaoSimplificada}});
  }

  // Filled with designated initialisers, which must follow the declaration order of the fields.
  struct Romaneio {
    int seq = 0;
    int empresa = 1;
    double dias = 0;  // days before today
    std::string placa{}, uf{}, lacre{};
    db::Value mestre{};
    db::Value modalidade{};
    std::string liberadoPor{};
  };
  void Cria(const Romaneio& r) {
    // An empty string is bound as null, so a load list without plate, state or seal has an empty
    // column.
    auto texto = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
    // The date is noon of the day: dias = 40 gives 12:00 forty days before hoje.
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, CODIGO_EMPRESA, DATA, SITUACAO, "
        "PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, CODIGO_MODALIDADE_FRETE, USUARIO_LIBERACAO_FATURAMENTO) "
        "VALUES (:s, :m, :e, :d, 'A', :p, :u, :l, :mod, :lib)",
        {{"s", r.seq}, {"m", r.mestre}, {"e", r.empresa}, {"d", hoje - r.dias + 0.5}, {"p", texto(r.placa)},
         {"u", texto(r.uf)}, {"l", texto(r.lacre)}, {"mod", r.modalidade}, {"lib", texto(r.liberadoPor)}});
  }
  // An order of the load list with one item to bill.
  void Pedido(int seq, int romaneio, const std::string& situacao, int empresa = 1, double quantidade = 10) {
    // The sequence also serves as order number, and charge type 1 is the row inserted by SetUp.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
        "SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA) VALUES (:s, :e, :s, 200, :d, :sit, 1, :r, 1)",
        {{"s", seq}, {"e", empresa}, {"d", hoje}, {"sit", situacao}, {"r", romaneio}});
    // One quantity fills both the ordered and the to-bill column; 0 makes an order with nothing to
    // bill.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_FATURAR, EXPEDIDO) VALUES (:s, :s, 1, :q, :q, 1)",
        {{"s", seq}, {"q", quantidade}});
  }
  // An invoice of the order (situation of the invoice, then of its NF-e).
  void Nota(int seq, int pedido, const std::string& situacao, const std::string& situacaoNFe = "A", int forma = 1,
            double diasSaida = 0, int empresa = 1) {
    // The NF-e goes in first under the same number, because the invoice below refers to it. The
    // access key varies with it: seq 7 gives "50121000007".
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, SITUACAO, "
        "FORMA_EMISSAO, CHAVE_ACESSO, MODELO_DOCUMENTO) VALUES (:s, :e, :s, :sit, :f, :ch, '55')",
        {{"s", seq}, {"e", empresa}, {"sit", situacaoNFe}, {"f", forma},
         {"ch", "5012" + std::to_string(1000000 + seq)}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SITUACAO, ORIGEM, VALOR_TOTAL, ID_NOTA_FISCAL) "
        "VALUES (:s, :e, :s, '1', 'NFE', :d, :d, 200, :p, :sit, 'A', 100, :s)",
        {{"s", seq}, {"e", empresa}, {"d", hoje - diasSaida}, {"p", pedido}, {"sit", situacao}});
  }

  // Creates the screen and shows it (not modally).
  TF_Faturamento* Abre() {
    f = app->CreateForm<TF_Faturamento>();
    f->Show();
    return f;
  }
  // A closed query and an empty result both give an empty vector; tests that care check Active()
  // as well.
  std::vector<int> Listados() {
    std::vector<int> out;
    auto& q = f->Q_Romaneio;
    if (!q.Active()) return out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(static_cast<int>(q.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger()));
    return out;
  }
  // On a shown screen, changing the boxes also refreshes the load lists.
  void MarcaSituacoes(bool p, bool a, bool fat, bool i) {
    f->cbPendentes->SetChecked(p);
    f->cbAptosFaturar->SetChecked(a);
    f->cbFaturados->SetChecked(fat);
    f->cbAutorizados->SetChecked(i);
  }

  // Clears the focus so that no caret or focus frame gets into the picture. Returns an empty
  // string when saving fails.
  static std::string Foto(QWidget* w, const std::string& nome) {
    if (QWidget* foco = w->focusWidget()) foco->clearFocus();
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                 : ui::ReviewShotPath(nome);
    return ui::GrabToPng(w, path) ? path : std::string();
  }

  // Stays fixed when a test moves the server clock.
  double hoje = 0;
  TF_Faturamento* f = nullptr;
  // Declared before module_, hence destroyed after it.
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previousModule_ = nullptr;
  ui::Application* previousApp_ = nullptr;
};

}  // namespace fat
