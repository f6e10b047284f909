/*
 * Gives screen tests a fresh database with one logged-in user and one company, and points the
 * global data module at it, so the screens read the same session the test writes to. A test adds
 * load lists and notes, puts the load lists in CLAUSULA_IN under key 14, creates a screen and acts
 * on it from a dialog handler while it is shown. A fake service can be started for the company
 * when the screen has to talk to one. TearDown undoes the setup in a fixed order: application,
 * connection, then the global pointer.
 */
#pragma once
// A company with billed load lists, as the document manager finds them: the
// notes of each load list (NOTA_SAIDA with its NF-e row and order), the
// company's parameters, and the manager screens created as the factory does.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/testing/ScreenTest.h"

namespace edoc::test {

// A derived fixture calls this SetUp before its own steps, which need the session, and this
// TearDown after them.
class ManagerScreenTest : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session = database::NewTestDatabase();
    previous_ = DataModule_Library;
    // The global now points at a member of the fixture, so the old pointer must be back before the
    // fixture is destroyed.
    DataModule_Library = &module;
    // The module borrows the connection; `session` still owns it. That is why TearDown detaches
    // the handle rather than leaving it in the module.
    module.Database1.AttachHandle(session.get());
    session->CreateUser("faturista", "pw");
    session->Login("faturista", "pw");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, CGC, CIDADE, UF) "
        "VALUES (1, 'Frigorífico Teste Ltda', '11222333000181', '11222333000181', 'Campo Grande', 'MS')");
    // `USER` is the login just made, so the company is tied to whoever is logged in without
    // repeating the name.
    Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE) "
        "VALUES (1, 'N', 2)");
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Mercado Central')");
  }
  void TearDown() override {
    // The application goes first, while the connection and the data module its screens use still
    // exist.
    app.reset();
    module.Database1.DetachHandle();
    DataModule_Library = previous_;
    ScreenTest::TearDown();
  }

  void Sql(const std::string& sql, db::Params p = {}) { session->Execute(sql, p); }
  int64_t Count(const std::string& sql) { return session->QueryValue(sql).AsInteger(); }

  void Romaneio(int seq, int empresa = 1) {
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (:s, :e, 'F')",
        {{"s", seq}, {"e", empresa}});
  }
  void Lista(int romaneio) {
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, :r)", {{"r", romaneio}});
  }
  // A billed note of a load list: its order, outgoing invoice and NF-e row.
  void Nota(int id, int romaneio, int numero, const std::string& situacao, int forma = 1, bool reentrega = false,
            double saida = 46000, int empresa = 1) {
    // One `id` serves as the key of the order, the outgoing invoice and the NF-e row, so a test
    // can find all three by it. The customer is number 7, created in SetUp.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
        "REENTREGA) VALUES (:id, :e, 7, :r, :re)",
        {{"id", id}, {"e", empresa}, {"r", romaneio}, {"re", reentrega ? 1 : 0}});
    // A redelivery needs its own row linking the order to the load list, besides the flag on the
    // order.
    if (reentrega)
      Sql("INSERT INTO TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, "
          "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (:id, :id, :r, 'F')",
          {{"id", id}, {"r", romaneio}});
    // The access key is 25 fixed digits, the number padded to nine, and ten fixed digits, 44 in
    // all: 5001 becomes 000005001. Numbers must have at most nine digits, since the count of zeros
    // is unsigned and can't go below none. The last digit is fixed, not calculated.
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, "
        "SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, DATA_EMISSAO, VALOR_TOTAL, "
        "TIPO_DOCUMENTO, ORIGEM, NOME_DEST) VALUES (:id, :e, :id, :n, '1', '55', :s, :f, :ch, :d, 1500.5, 1, 'A', "
        "'Mercado Central')",
        {{"id", id}, {"e", empresa}, {"n", numero}, {"s", situacao}, {"f", forma},
         {"ch", "5026121122233300018155001" + std::string(9 - std::to_string(numero).size(), '0') +
                    std::to_string(numero) + "1000000010"},
         {"d", saida}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, VALOR_TOTAL, PESO_BRUTO, "
        "ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) "
        "VALUES (:id, :e, :n, '1', 'NFE', :d, :d, 7, :r, :id, 1500.5, 1234.5, :id, 'FATURISTA', :d)",
        {{"id", id}, {"e", empresa}, {"n", numero}, {"d", saida}, {"r", romaneio}});
  }
  // A CT-e of a trip that carries the note.
  void ViagemDaNota(int idCte, int viagem, int nota) {
    // The trip is inserted on each call, so every call needs a trip number of its own. `idCte` is
    // also the CT-e's number and the key of the link row.
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (:v, 1)", {{"v", viagem}});
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO) "
        "VALUES (:c, 1, '1', :c, 'D')",
        {{"c", idCte}});
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (:c, :v, :c, :n)",
        {{"c", idCte}, {"v", viagem}, {"n", nota}});
  }
  void MDFeDoRomaneio(int id, int romaneio) {
    Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, "
        "SITUACAO_MDFE, SITUACAO_FECHAMENTO) VALUES (:id, 1, :r, :id, '1', 'D', 'F')",
        {{"id", id}, {"r", romaneio}});
  }
  std::string Chave(int chave) {
    // Returns the numbers under a key in ascending order, joined by commas ("82,83"), or an empty
    // string when there are none.
    db::Query q(&module.Database1);
    q.SQL().SetText("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = :c ORDER BY NUMERO");
    q.ParamByName("c").SetAsInteger(chave);
    q.Open();
    std::string s;
    for (q.First(); !q.Eof(); q.Next()) s += (s.empty() ? "" : ",") + q.Fields(0).AsString();
    return s;
  }

  // The company switched to the document-manager service, running on loopback.
  void ServicoNoAr() {
    servico = std::make_unique<FakeManagerService>();
    // Only the NF-e certificate gets a date here; a test that uses another kind of document sets
    // that one itself.
    servico->setVencimentoCertificado("nfe", "31/12/2099 23:59:59");
    Sql("UPDATE TALVO_NFE.PARAMETROS SET MENSAGEIRO = 'M', EDOC_HOST = '127.0.0.1', EDOC_PORTA = :p, "
        "EDOC_GRUPO = 'TESTE', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'segredo', EDOC_DELIMITADOR = '|'",
        {{"p", servico->port()}});
  }

  TF_eDoc_Nativo* Nativo() { return ui::Form::Create<TF_eDoc_Nativo>(app.get()); }
  TF_eDoc* Servico() { return ui::Form::Create<TF_eDoc>(app.get()); }

  // Opens the load-list page of `f` over the load lists given and runs `acao` while it is shown.
  void NaPaginaRomaneio(TF_eDoc_Frame* f, std::initializer_list<int> romaneios,
                        const std::function<void(TF_eDoc_Frame*)>& acao) {
    // The handler refers to `f` and `acao`, so it is removed as soon as the screen closes and
    // can't be called later with references that no longer hold.
    for (int r : romaneios) Lista(r);
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      acao(f);
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    dialogs->Remove(f->ClassName());
  }

  // The ticks of a work list, in its order ("1" / "0").
  static std::string Marcas(db::DataSet& q) {
    // Reading the ticks moves the cursor through the list; it ends on the first record, not where
    // it was before.
    std::string s;
    for (q.First(); !q.Eof(); q.Next()) s += q.FieldByName("SEL").AsString();
    q.First();
    return s;
  }

  std::unique_ptr<db::Connection> session;
  TDataModule_Library module;
  std::unique_ptr<FakeManagerService> servico;

private:
  TDataModule_Library* previous_ = nullptr;
};

}  // namespace edoc::test
