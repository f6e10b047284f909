// The payable detail's "Modalidade Pagamento" tab: the rows, the remainder
// they leave on the title, the new row's proposal, the checks a row passes
// before it is stored, and the modality dialog's bank pages.
#include <gtest/gtest.h>

#include <QTabBar>

#include <functional>
#include <string>
#include <vector>

#include "finance/ModalidadeFormas.h"
#include "finance/ModalidadePagamento.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Utilitarios.h"
#include "platform/ui/Screenshot.h"

namespace titulo_pagar_teste {
namespace {

// Each test creates a title with Titulo and opens it with AbreDetalhe, then drives the modality
// rows through M() and CM() or the title record through Q() and C(). Rows and settings that the
// opening has to see are written by SQL beforehand. A message is announced with Espera before the
// call that raises it, and a refused row shows up as ui::EAbort.
class ModalidadePagar : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    // A flag of 0 and an empty layout are stored as NULL. Bank 104 is therefore registered but has
    // no electronic payment, which is what the page test needs for its refusal. The other banks
    // here get the flag, so typing them as the paying bank is accepted.
    for (auto [codigo, nome, remessa, leiaute] :
         {std::tuple{1, "Banco do Brasil", 1, "CNAB 240"}, std::tuple{33, "Santander", 1, "CNAB 240"},
          std::tuple{341, "Itaú", 1, "SISPAG"}, std::tuple{399, "HSBC", 1, "CNAB 240"},
          std::tuple{409, "Unibanco", 1, "CNAB 240"}, std::tuple{756, "Sicoob", 1, "CNAB 240"},
          std::tuple{104, "Caixa", 0, ""}})
      Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
          " VALUES (:c, :n, :r, :l)",
          {{"c", codigo}, {"n", nome}, {"r", remessa ? db::Value(1) : db::Value()},
           {"l", std::string(leiaute).empty() ? db::Value() : db::Value(leiaute)}});
    // Bank 237 is updated, not inserted, so its row has to exist once the base SetUp has run. The
    // layout text must be exactly 'CNAB 240', because the page test compares it and picks the
    // bank's second page by it.
    Sql("UPDATE TALVO_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1, LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
  }

  // The rows belong to the open detail, so tests call AbreDetalhe before they touch this dataset.
  db::Query& M() { return D().Q_Titulo_Modalidade; }
  db::Field& CM(const char* c) { return M().FieldByName(c); }
  // Row 900 + id (the sequence gives the dialog's rows their keys from 1).
  void Linha(int id, int titulo, double valor, const char* retorno = nullptr) {
    // Writes straight to the table, past the checks that Post runs, so a test can set up any
    // stored state. Call it before AbreDetalhe, so that the opening reads the row. Linha(1, ...)
    // gives key 901, and tests use that number literally.
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,"
        " MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_MODALIDADE)"
        " VALUES (:i, :t, :v, '01', 'Crédito Conta Corrente', 341)",
        {{"i", 900 + id}, {"t", titulo}, {"v", valor}});
    // With a return code the row also gets an electronic payment item linked by the same key. In
    // the remainder test "R" puts the row's value in the rejected total and "O" puts it in the
    // settled total. Without a code no item exists.
    if (retorno)
      Sql("INSERT INTO TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, ID_PAGAMENTO_ELETRONICO,"
          " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (:i, 1, :t, :i, :r)",
          {{"i", 900 + id}, {"t", titulo}, {"r", retorno}});
  }
  // Reads the table, not the open record, so it shows what has really been stored.
  double Carteira(int titulo) {
    return Valor("SELECT VALOR_CARTEIRA FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", titulo}})
        .AsFloat();
  }
  // Posts the row; true when it was stored in the cache, false when a check refused it.
  bool Posta() {
    // Only ui::EAbort counts as a refusal. Any other exception passes through and fails the test
    // instead of looking like a check that worked.
    try {
      M().Post();
      return true;
    } catch (const ui::EAbort&) {
      // The refused row stays open with its values, so the caller must either correct it and post
      // again or cancel it.
      return false;
    }
  }
};

// The title is worth 1000 and one row of 600 is stored, so 400 is left. A second row of 500 would
// make 1100 and is refused, while 400 makes exactly 1000 and is accepted: the ceiling itself is
// still allowed.
TEST_F(ModalidadePagar, RowsProposeWhatIsLeftAndTheCeilingRefusesMore) {
  const int k = Titulo({.valor = 1000});
  Linha(1, k, 600);
  AbreDetalhe(k);
  ASSERT_EQ(M().RecordCount(), 1);
  EXPECT_TRUE(D().SpeedButton1->Enabled());
  // Nothing in the test writes this column, so the 400 in the table (1000 - 600) comes from
  // opening the detail.
  EXPECT_DOUBLE_EQ(Carteira(k), 400) << "the stale remainder is corrected and stored";

  M().Insert();
  EXPECT_DOUBLE_EQ(CM("VALOR").AsFloat(), 400) << "a new row proposes what is not yet launched";
  EXPECT_EQ(CM("MODALIDADE_PAGAMENTO").AsString(), "01");
  EXPECT_EQ(CM("DESCRICAO_MODALIDADE").AsString(), "Crédito Conta Corrente");
  CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
  CM("VALOR").SetAsFloat(500);
  // The message has to be announced before Post, because the check shows it during that call.
  Espera("O valor a pagar não pode ser maior que o valor do título!");
  EXPECT_FALSE(Posta());
  EXPECT_EQ(M().State(), db::DataSetState::Insert) << "a refused row stays in the dialog";
  // The same row is corrected and posted again, so a refusal must leave the row usable and not
  // cancel it.
  CM("VALOR").SetAsFloat(400);
  ASSERT_TRUE(Posta());
  // Post only puts the row in the cache. ApplyUpdates writes it to the table and CommitUpdates
  // closes the cached changes, so AbreModalidades then reads both rows back and works out the
  // remainder from stored data.
  M().ApplyUpdates();
  M().CommitUpdates();
  D().AbreModalidades();
  EXPECT_EQ(M().RecordCount(), 2);
  EXPECT_FALSE(D().SpeedButton1->Enabled()) << "nothing is left to launch";
  EXPECT_DOUBLE_EQ(Carteira(k), 0);

  // A changed row counts without its former value: 600 may become 500 but not 700.
  M().Last();
  // The sums below hold only if Last lands on the row of 600, so the test stops here if the order
  // of the rows changes.
  ASSERT_DOUBLE_EQ(CM("VALOR").AsFloat(), 600);
  M().Edit();
  // The other row holds 400, so 700 would make 1100 and is refused, while 500 makes 900 and fits.
  // If the former 600 were still counted, 500 would give 1500 and be refused as well.
  CM("VALOR").SetAsFloat(700);
  Espera("O valor a pagar não pode ser maior que o valor do título!");
  EXPECT_FALSE(Posta());
  CM("VALOR").SetAsFloat(500);
  EXPECT_TRUE(Posta());
  // Drops the edit of 500 from the cache, so the table keeps 600.
  M().CancelUpdates();
}

// Three rows launch 500 + 300 + 100 = 900, of which the 300 are rejected, so 600 still bind the
// title. With the 150 paid outside the modalities, the stored remainder is 1000 - 150 - 600 = 250.
TEST_F(ModalidadePagar, RejectedRowsAndPaymentsOutsideModalitiesMoveTheRemainder) {
  const int k = Titulo({.valor = 1000});
  Linha(1, k, 500);
  Linha(2, k, 300, "R");  // rejected by the bank: its value is free again
  Linha(3, k, 100, "O");
  // Paid 150 outside the modalities; 80 through row 3; 60 paid and reversed.
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO) VALUES (1, :k, :d, 150, 150)", {{"k", k}, {"d", hoje - 2}});
  // This payment carries key 903, the one Linha gave to row 3. That link keeps its 80 out of
  // SomaPagamentosSemModalidade; counted there, the same money would reduce the remainder twice,
  // once as a payment and once as a launched row.
  Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO, ID_TITULO_PAGAR_MODALIDADE) VALUES (2, :k, :d, 80, 80, 903)", {{"k", k}, {"d", hoje - 1}});
  Sql("INSERT INTO TALVO_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, DATA, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO)"
      " VALUES (1, :d, NULL, NULL)", {{"d", hoje - 1}});
  // The header above and this line are joined by ID_ESTORNO_PAGAMENTO 1, and the line carries the
  // title and the value of 60.
  Sql("INSERT INTO TALVO_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
      " SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, :k, 60, 60)", {{"k", k}});
  AbreDetalhe(k);
  EXPECT_DOUBLE_EQ(D().SomaPagamentosSemModalidade(), 150) << "the reversed payment and its reversal cancel out";
  // The three totals are read as fields of the rows' dataset. Launched includes the rejected rows,
  // so the rejected total has to be subtracted from it and is not already left out.
  EXPECT_DOUBLE_EQ(CM("VALOR_TOTAL_LANCADO").AsFloat(), 900);
  EXPECT_DOUBLE_EQ(CM("VALOR_TOTAL_REJEITADO").AsFloat(), 300);
  EXPECT_DOUBLE_EQ(CM("VALOR_TOTAL_LIQUIDADO").AsFloat(), 100);
  // 1000 net, 150 paid outside, 900 launched of which 300 rejected.
  EXPECT_DOUBLE_EQ(Carteira(k), 250);
  EXPECT_TRUE(D().SpeedButton1->Enabled());
  EXPECT_FALSE(D().edtFavorecido->Enabled()) << "the favoured party is fixed once the title has rows";
  // The new row proposes the updated value less launched, rejected and paid rows aside: 1000 - (600 - 100).
  M().Insert();
  // The proposal and the stored remainder follow different formulas. Here the row proposes 500,
  // since the settled 100 are taken off the 600 and the 150 paid outside are not deducted, while
  // Carteira gives 250. Changing one formula does not change the other.
  EXPECT_DOUBLE_EQ(CM("VALOR").AsFloat(), 500);
  M().Cancel();
}

TEST_F(ModalidadePagar, ViewingAnUnchangedTitleWritesNothing) {
  const int k = Titulo({.valor = 1000});
  Linha(1, k, 600);
  // Stores the remainder that the opening would compute, 1000 - 600 = 400, so there is nothing to
  // correct. With a stale value the opening would write to the title, as the first test shows.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = 400 WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", k}});
  AbreDetalhe(k);
  // The clerk types a bank number and looks at the modalities: nothing is
  // stored until the clerk saves.
  C("NUMERO_TITULO_BANCO").SetAsString("BCO-77");
  // Showing the tab and reloading the rows are the two steps that could store the title as a side
  // effect, so both run while the typed change is pending.
  D().PageControl1->SetActivePage(D().TabSheet4);
  D().AbreModalidades();
  // Looks in the table itself: the column still reads "." while BCO-77 exists only in the open
  // record.
  EXPECT_EQ(Texto("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", k}}),
            ".");
  // Still being in Edit shows that the reload neither posted the record nor cancelled it.
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  EXPECT_EQ(C("NUMERO_TITULO_BANCO").AsString(), "BCO-77") << "the typed change stays in the record";
  EXPECT_DOUBLE_EQ(Carteira(k), 400);
  Q().Cancel();
}

// The checks by paying bank and kind. Every case starts from a new row of 100.00
// on a title of 1 000.00 (updated value 1 012.00) without rows.
TEST_F(ModalidadePagar, EveryRowIsCheckedByPayingBankAndKind) {
  // The document check is on for the whole table, so every case expected to be stored has to pass
  // it too.
  Sql("UPDATE TALVO.CONFIG_TALVO SET VALIDAR_CNPJ_CPF = 1");
  const int k = Titulo({.valor = 1000});
  AbreDetalhe(k);
  // Set only in the open record, never saved. It makes the updated value (1012) differ from the
  // title's value (1000), so the slip cases can tell the two apart.
  C("VALOR_ATUALIZADO").SetAsFloat(1012);
  // One row attempt. A banco of 0 leaves the paying bank unset, prepara fills the remaining fields
  // just before Post, and confere runs only if the row was stored. Either function may be left
  // empty.
  struct Caso {
    const char* nome;
    int banco;
    const char* modalidade;
    std::function<void()> prepara;
    std::string mensagem;  // empty: stored
    std::function<void()> confere = {};
  };
  // Builds a prepara step from a list of fields and values, so that most cases stay on a line or
  // two.
  auto campos = [this](std::initializer_list<std::pair<const char*, db::Value>> lista) {
    // The list is copied into a vector because the array behind an initializer_list is gone by the
    // time the step runs in the loop further down.
    return [this, l = std::vector<std::pair<const char*, db::Value>>(lista)] {
      for (const auto& [c, v] : l) CM(c).SetValue(v);
    };
  };
  const std::string email = "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
  const std::string cpfCnpj = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
  // The cases also pin down the order of the checks. A PIX row without key reports the missing key
  // although its service type is missing too, and a malformed e-mail or CPF is reported before the
  // list of required fields. A new row starts with an account type, so the case that needs none
  // sets it to NULL itself, and a typed "2" is stored as "02". Bank 341 does not ask for the
  // account type that 237 requires.
  const std::vector<Caso> casos = {
      {"237 PIX key kind without key", 237, "45", campos({{"TIPO_CHAVE", "01"}}),
       "O tipo de chave está marcado, necessário informar a chave pix."},
      {"237 PIX e-mail without @", 237, "45", campos({{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "fulano.com.br"}}), email},
      {"237 PIX CPF of 12 digits", 237, "45", campos({{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "123456789012"}}), cpfCnpj},
      {"237 PIX CPF without account type", 237, "45",
       campos({{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "52998224725"}, {"TIPO_CONTA", db::Value()},
               {"FINALIDADE_DOC", "01"}}),
       "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
       "45.\r\nFavor Verificar!"},
      {"237 PIX phone key complete", 237, "45",
       campos({{"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "+5567999887766"}, {"FINALIDADE_DOC", "01"}}), "",
       [this] { EXPECT_EQ(CM("TIPO_CONTA").AsString(), "01"); }},
      {"237 PIX random key complete", 237, "45",
       campos({{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "7d9f0335-8dcc-4054-9bf9-0dbd61d36906"}, {"TIPO_CONTA", "2"},
               {"FINALIDADE_DOC", "01"}}),
       "", [this] { EXPECT_EQ(CM("TIPO_CONTA").AsString(), "02"); }},
      {"237 PIX e-mail key complete", 237, "45",
       campos({{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro@frigosul.com.br"}, {"FINALIDADE_DOC", "01"}}), ""},
      {"237 PIX CNPJ key complete", 237, "45",
       campos({{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "11222333000181"}, {"FINALIDADE_DOC", "01"}}), ""},
      {"237 PIX bank data without key", 237, "45", campos({{"TIPO_CHAVE", "05"}, {"FINALIDADE_DOC", "01"}}),
       "O tipo de chave está marcado, necessário informar a chave pix."},
      {"237 PIX without key kind", 237, "45", campos({{"FINALIDADE_DOC", "01"}}),
       "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
       "45.\r\nFavor Verificar!"},
      {"237 QR code complete", 237, "47",
       campos({{"PIX_QRCODE", "00020126580014br.gov.bcb.pix"}, {"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "01"}}), "",
       [this] { EXPECT_EQ(CM("TIPO_CONTA").AsString(), "01"); }},
      {"237 QR code missing", 237, "47", campos({{"FINALIDADE_DOC", "01"}}),
       "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor "
       "Verificar!"},
      {"341 PIX e-mail without service type", 341, "45", campos({{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "a@b.com"}}),
       "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.\r\nFavor "
       "Verificar!"},
      {"341 PIX CNPJ of 13 digits", 341, "45", campos({{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "1122233300018"}}), cpfCnpj},
      {"341 QR code complete", 341, "47", campos({{"PIX_QRCODE", "00020126580014br.gov.bcb.pix"}, {"FINALIDADE_DOC", "01"}}),
       ""},
      {"399 same-bank kind to another bank", 399, "01", campos({{"CODIGO_BANCO_FORNECEDOR", 1}}),
       "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
      {"399 other-bank kind within the bank", 399, "03", campos({{"CODIGO_BANCO_FORNECEDOR", 399}}),
       "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
      {"399 other-bank kind to another bank", 399, "03", campos({{"CODIGO_BANCO_FORNECEDOR", 1}}), ""},
      {"409 own-bank kind to another bank", 409, "02", campos({{"CODIGO_BANCO_FORNECEDOR", 1}}),
       "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."},
      {"33 credit drops a bar code", 33, "01", campos({{"CODIGO_BARRA_BOLETO", "23790000000000000000"}}), "",
       [this] { EXPECT_TRUE(CM("CODIGO_BARRA_BOLETO").IsNull()); }},
      {"33 slip keeps its bar code", 33, "30", campos({{"CODIGO_BARRA_BOLETO", "23790000000000000000"}}), "",
       [this] { EXPECT_FALSE(CM("CODIGO_BARRA_BOLETO").IsNull()); }},
      {"237 CNAB 240 bill without bar code", 237, "11", {},
       "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."},
      {"237 CNAB 240 bill without due date", 237, "11", campos({{"CODIGO_BARRA_BOLETO", "8460000001"}}),
       "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."},
      {"756 bill without payment date", 756, "11",
       campos({{"CODIGO_BARRA_BOLETO", "8460000001"}, {"DATA_VENCIMENTO_BOLETO", db::Value(hoje)}}),
       "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."},
      {"756 bill complete", 756, "11",
       campos({{"CODIGO_BARRA_BOLETO", "8460000001"}, {"DATA_VENCIMENTO_BOLETO", db::Value(hoje)},
               {"DATA_PAGAMENTO_BOLETO", db::Value(hoje)}, {"NUMERO_REFERENCIA_TRIBUTO", "REF-9"}}),
       "",
       [this] {
         EXPECT_EQ(CM("CODIGO_BANCO").AsInteger(), 756) << "the slip's bank defaults to the paying bank";
         EXPECT_TRUE(CM("NUMERO_REFERENCIA_TRIBUTO").IsNull()) << "only kind 16 keeps the payment code";
       }},
      {"no paying bank", 0, "01", {}, "É necessário informar o Banco! "},
      {"slip of the title's value", 1, "30", campos({{"VALOR_DOCUMENTO", 1000.0}}), ""},
      {"slip of the updated value", 1, "30", campos({{"VALOR_DOCUMENTO", 1012.0}}), ""},
      // Part of the title paid: the slip of what is still open (neither 1 000 nor 1 012) is accepted.
      {"slip of the open value", 1, "30",
       [this] {
         // The open value belongs to the title record, which all cases share. That is why this
         // case's confere puts 1000 back; otherwise 987.65 would stay in force for the cases after
         // it.
         C("VALOR_ABERTO").SetAsFloat(987.65);
         CM("VALOR_DOCUMENTO").SetAsFloat(987.65);
       },
       "", [this] { C("VALOR_ABERTO").SetAsFloat(1000); }},
      {"slip of another value", 1, "30", campos({{"VALOR_DOCUMENTO", 1005.0}}),
       "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!"},
      {"Bradesco digits computed", 1, "31",
       campos({{"CODIGO_BANCO_FORNECEDOR", 237}, {"CODIGO_AGENCIA_FORNECEDOR", "3021"},
               {"CONTA_CORRENTE_FORNECEDOR", "88120"}}),
       "",
       [this] {
         // The expected digits come from the same function, so this proves that the fields are
         // filled from the branch and the account, not that the digit calculation is right.
         EXPECT_EQ(CM("DIGITO_AGENCIA_FORNECEDOR").AsString(), DigitoVerificadorBradesco("3021"));
         EXPECT_EQ(CM("DIGITO_CONTA_FORNECEDOR").AsString(), DigitoVerificadorBradesco("88120"));
       }},
      {"Bradesco account with a dash", 1, "31",
       campos({{"CODIGO_BANCO_FORNECEDOR", 237}, {"CONTA_CORRENTE_FORNECEDOR", "88120-9"}}),
       "Atenção! A Conta Corrente informada(88120-9) possui caracteres especiais. Verifique o cadastro de Entidades!"},
  };
  // Inside the loop k is the case and hides the title number of the same name.
  for (const Caso& k : casos) {
    // The layout is set by hand because this loop never leaves the dialog's bank field, which is
    // what would look it up. The bill cases of 237 depend on "CNAB 240"; the other banks run with
    // an empty layout.
    F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor = k.banco == 237 ? "CNAB 240" : "";
    M().Insert();
    // 100 is far below the title's value, so the ceiling check cannot be what refuses a row here.
    CM("VALOR").SetAsFloat(100);
    if (k.banco) CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(k.banco);
    CM("MODALIDADE_PAGAMENTO").SetAsString(k.modalidade);
    // Runs after the bank and kind are set, so a case can override anything the loop or the new
    // row put in.
    if (k.prepara) k.prepara();
    if (!k.mensagem.empty()) Espera(k.mensagem);
    const bool gravou = Posta();
    EXPECT_EQ(gravou, k.mensagem.empty()) << k.nome;
    if (gravou && k.confere) k.confere();
    // Checked within the loop, so a message that never appeared is charged to its own case and not
    // to the next one.
    messages->VerifyDone();
    // A refused row is still open and has to be cancelled before the next Insert.
    if (!gravou) M().Cancel();
    // Removes a stored row from the cache, so every case starts from a title without rows. If they
    // piled up, ten stored rows of 100 would use up the 1000 and later cases would fail on the
    // ceiling.
    M().CancelUpdates();
  }
  // Discards the values set on the title record, among them the 1012.
  Q().Cancel();
}

// The same document, 12345678900, is accepted with the setting at 0 and refused at 1, so the
// setting alone decides whether the check runs.
TEST_F(ModalidadePagar, TheFavouredDocumentIsCheckedOnlyWhenConfigured) {
  const int k = Titulo({.valor = 1000});
  AbreDetalhe(k);
  struct Caso {
    int validar;
    const char* tipo;
    const char* nome;
    const char* documento;
    std::string mensagem;
  };
  // 11111111111 satisfies the check digit arithmetic and is still refused, so repeated digits are
  // ruled out separately. Punctuation is accepted, and the two CNPJs differ only in the last
  // digit. The name triggers the check: an empty document fails with a name and passes without
  // one.
  const Caso casos[] = {
      {0, "F", "Fulano", "12345678900", ""},
      {1, "F", "Fulano", "12345678900", "CPF do Favorecido inválido !"},
      {1, "F", "Fulano", "11111111111", "CPF do Favorecido inválido !"},
      {1, "F", "Fulano", "529.982.247-25", ""},
      {1, "F", "Fulano", "", "CPF do Favorecido inválido !"},
      {1, "J", "Frigo Sul", "11222333000180", "CNPJ do Favorecido inválido !"},
      {1, "J", "Frigo Sul", "11222333000181", ""},
      {1, "F", "", "", ""},
  };
  for (const Caso& c : casos) {
    // Changed while the detail is already open, so the check has to follow the current setting and
    // not one kept from the opening.
    Sql("UPDATE TALVO.CONFIG_TALVO SET VALIDAR_CNPJ_CPF = :v", {{"v", c.validar}});
    M().Insert();
    CM("VALOR").SetAsFloat(100);
    // The kind is not set here; the row keeps the "01" that a new row proposes.
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    CM("TIPO_PESSOA_FAVORECIDO").SetAsString(c.tipo);
    CM("RAZAO_SOCIAL_FAVORECIDO").SetAsString(c.nome);
    CM("CNPJ_CPF_FAVORECIDO").SetAsString(c.documento);
    if (!c.mensagem.empty()) Espera(c.mensagem);
    const bool gravou = Posta();
    EXPECT_EQ(gravou, c.mensagem.empty()) << c.validar << " " << c.tipo << " '" << c.documento << "'";
    messages->VerifyDone();
    if (!gravou) M().Cancel();
    M().CancelUpdates();
  }
  Q().Cancel();
}

// Checks the choice of page twice, as the plain answer of PaginaDoBanco and as what MostraTabBanco
// really shows. Then it covers the typed bank, where the layout is looked up.
TEST_F(ModalidadePagar, ThePayingBankChoosesItsPage) {
  const int k = Titulo({.valor = 1000});
  AbreDetalhe(k);
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
  struct Caso {
    double banco;
    const char* leiaute;
    ui::TabSheet* pagina;
  };
  // Bank 237 has two pages, and the layout must match in full: "CNAB 2400" falls back to the
  // ordinary page although it begins with "CNAB 240". Banks 104 and 0 have no page, so everything
  // is hidden for them.
  const Caso casos[] = {{1, "", dlg.TabBrasil},         {33, "", dlg.TabSantander},
                        {41, "", dlg.tabBanrisul},      {237, "", dlg.TabBradesco},
                        {237, "CNAB 2400", dlg.TabBradesco}, {237, "CNAB 240", dlg.TabBradescoCNAB240},
                        {341, "", dlg.TabItau},         {356, "", dlg.TabReal},
                        {399, "", dlg.TabHSBC},         {409, "", dlg.TabUnibanco},
                        {422, "", dlg.tabSafra},        {637, "", dlg.tabSofisa},
                        {745, "", dlg.TabCitibank},     {756, "", dlg.TbSSicoob},
                        {104, "", nullptr},             {0, "", nullptr}};
  M().Insert();
  // The dialog works on the dataset in MainTable, so it must point to the open row before the
  // pages are chosen.
  dlg.MainTable = &M();
  for (const Caso& c : casos) {
    EXPECT_EQ(dlg.PaginaDoBanco(c.banco, c.leiaute), c.pagina) << c.banco << " " << c.leiaute;
    CM("CODIGO_BANCO_MODALIDADE").SetAsFloat(c.banco);
    dlg.leiaute_pagfor = c.leiaute;
    dlg.MostraTabBanco();
    int visiveis = 0;
    // Counting over all pages catches one left visible from the case before, which a look at the
    // expected page alone would miss.
    for (int i = 0; i < dlg.PageControl1->PageCount(); ++i) visiveis += dlg.PageControl1->Page(i)->TabVisible();
    EXPECT_EQ(visiveis, c.pagina ? 1 : 0) << c.banco;
    if (c.pagina) { EXPECT_TRUE(c.pagina->TabVisible()) << c.banco; }
  }

  // Typed: the layout comes from the bank; a bank without electronic payment is refused, every page hidden.
  CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
  // Calls the exit handler directly, as if the clerk had left the bank field. The last case left
  // the layout empty, so "CNAB 240" can only come from this lookup.
  dlg.DBEdit2Exit(dlg.DBEdit2);
  EXPECT_EQ(dlg.leiaute_pagfor, "CNAB 240");
  EXPECT_EQ(CM("BANCO_MODALIDADE").AsString(), "Bradesco");
  EXPECT_TRUE(dlg.TabBradescoCNAB240->TabVisible());
  EXPECT_EQ(CM("CODIGO_BANCO_FORNECEDOR").AsInteger(), 237) << "the supplier's entity account gives the favoured bank";
  // The bank exists in the table, but its electronic payment flag is NULL, and the clerk gets the
  // message for a bank not found.
  CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(104);
  Espera("Banco não Localizado! Por favor, verifique!");
  EXPECT_THROW(dlg.DBEdit2Exit(dlg.DBEdit2), ui::EAbort);
  // The 237 page was visible just before, so the handler must hide the pages even though it ends
  // in an abort.
  for (int i = 0; i < dlg.PageControl1->PageCount(); ++i) EXPECT_FALSE(dlg.PageControl1->Page(i)->TabVisible());
  M().Cancel();
  Q().Cancel();
}

// A title paid to a favoured third party pays the account registered for it: the
// favoured party's fields and bank lookups close, and open again for the next title.
TEST_F(ModalidadePagar, AFavouredThirdPartysAccountIsReadOnly) {
  const int k = Titulo({.valor = 1000});
  // The order matters: the locked title comes first, so the second round proves that the fields
  // open again and do not stay read-only.
  for (int favorecido : {7, 0}) {
    // NULLIF turns 0 into NULL, meaning no favoured party. The title is changed before AbreDetalhe
    // so that the opening reads the new value.
    Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = NULLIF(:f, 0) WHERE SEQUENCIAL_TITULO_PAGAR = :k",
        {{"f", favorecido}, {"k", k}});
    AbreDetalhe(k);
    TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
    M().Insert();
    // Bank 1 is the one whose page holds the fields and the lookup button checked below.
    CM("CODIGO_BANCO_MODALIDADE").SetAsFloat(1);
    dlg.DoShowing();
    const bool travado = favorecido > 0;
    for (const char* nome : {"dbeCodBancoForn", "dbAgFornBB", "dbCcFornBB"}) {
      auto* e = dlg.Find<ui::DBEdit>(nome);
      // Stops the test if a control was renamed, before the pointer is used on the next line.
      ASSERT_NE(e, nullptr) << nome;
      EXPECT_EQ(e->ReadOnly(), travado) << nome << " " << favorecido;
    }
    EXPECT_EQ(dlg.Find<ui::SpeedButton>("psqBancoBB1")->Enabled(), !travado);
    EXPECT_EQ(dlg.B_AtualizaCadForn->Enabled(), !travado);
    M().Cancel();
    Q().Cancel();
  }
}

// Leaving the paying bank sets the favoured party's bank: an existing row goes
// back to what it stored, a new row keeps what the clerk typed, and without a
// bank anywhere the row reads 0.
TEST_F(ModalidadePagar, LeavingThePayingBankDefaultsTheFavouredBankByTheRowsState) {
  const int k = Titulo({.valor = 1000});
  Linha(1, k, 300);
  // 901 is the key Linha gave to row 1. The bank is stored before the opening, so the row is
  // loaded with 1 as its favoured bank.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_FORNECEDOR = 1 WHERE ID_TITULO_PAGAR_MODALIDADE = 901");
  AbreDetalhe(k);
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
  dlg.MainTable = &M();
  struct Caso {
    const char* nome;
    bool existente;
    bool semBanco;        // the supplier has no bank and its entity no active account
    db::Value digitado;   // the favoured bank the clerk typed on a page before
    int banco;
    const char* nomeBanco;
  };
  // With 33 typed on both, the existing row returns to its stored bank 1 and the new row keeps 33.
  // A new row with nothing typed gets 237 from the entity's account. The two cases without a bank
  // must stay last, because what they change in the tables is not put back.
  const Caso casos[] = {
      {"existing row goes back to its stored bank", true, false, db::Value(33), 1, "Banco do Brasil"},
      {"new row keeps the typed bank", false, false, db::Value(33), 33, "Santander"},
      {"new row takes the entity's active account", false, false, db::Value(), 237, "Bradesco"},
      {"existing row without a bank anywhere", true, true, db::Value(33), 0, "<null>"},
      {"new row without a bank anywhere", false, true, db::Value(), 0, "<null>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.semBanco) {
      // The rows are not reloaded after this, so the 0 expected for the existing row reflects the
      // table and not the 1 read at the opening.
      Sql("UPDATE TALVO_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_FORNECEDOR = NULL");
      Sql("UPDATE TALVO_FIN.CONTA_CORRENTE_ENTIDADE SET ATIVA = 0");
    }
    if (c.existente) {
      ASSERT_TRUE(M().Locate("ID_TITULO_PAGAR_MODALIDADE", db::Value(901)));
      M().Edit();
    } else {
      M().Insert();
    }
    // Set before the paying bank is left, so the exit handler finds the typed value and has to
    // decide whether to keep it.
    CM("CODIGO_BANCO_FORNECEDOR").SetValue(c.digitado);
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    dlg.DBEdit2Exit(dlg.DBEdit2);
    EXPECT_EQ(CM("CODIGO_BANCO_FORNECEDOR").AsInteger(), c.banco);
    // A NULL name and an empty one are treated alike, both compared as "<null>".
    EXPECT_EQ(CM("BANCO_CREDITO").IsNull() || CM("BANCO_CREDITO").AsString().empty() ? "<null>"
                                                                                      : CM("BANCO_CREDITO").AsString(),
              c.nomeBanco);
    // Drops the row's changes, so the next case meets row 901 as it was loaded.
    M().Cancel();
  }
  Q().Cancel();
}

// The Unibanco GPS code and identifier kind and the CitiBank branch come from
// the constant lists as text; F3 on the GPS code asks only while its button shows.
TEST_F(ModalidadePagar, TheConstantListsFillTheirFieldsAsText) {
  const int k = Titulo({.valor = 1000});
  AbreDetalhe(k);
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
  int aberturas = 0;
  db::Value escolha;
  // Answers the search window in the clerk's place. It captures escolha by reference, so a test
  // step sets the code to pick before it clicks a lookup, and aberturas counts how often the
  // window was opened.
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal&>(form);
    ++aberturas;
    EXPECT_TRUE(p.Query.Locate("Código", escolha));
    p.B_OK->Click();
    return ui::mrOk;
  });
  M().Insert();
  dlg.MainTable = &M();
  dlg.FormShow(&dlg);
  CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(409);
  dlg.DBEdit2Exit(dlg.DBEdit2);
  // PickItem takes a position, so the code is first found in the bank's list; this relies on the
  // dialog showing the list in the same order. An unknown code picks nothing and raises no error.
  // ProcessMessages lets pending events run before the results are read.
  auto escolhe = [&](const char* codigo) {
    const auto& l = FormasLancamento(409);
    for (size_t i = 0; i < l.size(); ++i)
      if (std::string(l[i].codigo) == codigo) dlg.FormaLancamento(409)->PickItem(static_cast<int>(i));
    ui::Application::ProcessMessages();
  };
  escolhe("07");
  escolha = db::Value(2100);
  dlg.Find<ui::SpeedButton>("psqCodPagGPSUnb")->Click();
  dlg.Find<ui::SpeedButton>("psqTipoDocUnb")->Click();
  // The code was picked as the number 2100, but the field must hold it as text.
  EXPECT_EQ(CM("CODIGO_RECEITA_TRIBUTO").AsString(), "2100");
  EXPECT_EQ(CM("TIPO_DOCUMENTO").AsString(), "3");
  EXPECT_EQ(aberturas, 2);
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_UnibancoGps").empty());
  auto* receita = dlg.Find<ui::DBEdit>("dbeCodReceitaUnb");
  // Two openings are counted so far. F3 with kind 06 must add none and with 07 one, which gives
  // the 3 expected after the loop.
  for (const char* codigo : {"06", "07"}) {
    escolhe(codigo);
    int tecla = Qt::Key_F3;
    receita->OnKeyDown(receita, tecla, 0);
  }
  EXPECT_EQ(aberturas, 3) << "DARF Normal shows no GPS lookup";

  CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(745);
  // Written straight to the field and not picked from the list, so MostraTabBanco has to be called
  // by hand to bring up the page.
  CM("MODALIDADE_PAGAMENTO").SetAsString("073");
  dlg.MostraTabBanco();
  auto* filial = dlg.Find<ui::Label>("lblFilialCitiBank");
  // Cleared first, so that a caption found later can only have been written by a step of this
  // test.
  filial->SetCaption("");
  escolha = db::Value("016");
  dlg.Find<ui::SpeedButton>("psqFilialCitiBank")->Click();
  // The leading zero shows that the branch code is carried as text; as a number it would read 16.
  EXPECT_EQ(CM("CODIGO_FILIAL").AsString(), "016");
  EXPECT_EQ(filial->Caption(), "") << "the lookup runs no exit";
  auto* e = dlg.Find<ui::DBEdit>("dbeFilialCitiBank");
  // The branch name is filled in on leaving the field, so the caption appears only after this
  // call.
  e->OnExit(e);
  EXPECT_EQ(filial->Caption(), "RIBEIRÃO PRETO");
  M().Cancel();
  Q().Cancel();
}

TEST_F(ModalidadePagar, TheListBanksPagesFollowTheKindTheClerkChooses) {
  // Supplier 7 gets an account at 341 and a random PIX key before the title is opened. The
  // account, the key and the bank name expected below all come from here.
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = '0912', DIGITO_AGENCIA = '1',"
      " CONTA_CORRENTE_FORNECEDOR = '44120', DIGITO_CONTA_CORRENTE = '7', TIPO_CHAVE = '04',"
      " CHAVE_PIX = '7d9f0335-8dcc-4054-9bf9-0dbd61d36906' WHERE CODIGO_FORNECEDOR = 7");
  const int k = Titulo({.valor = 1000});
  AbreDetalhe(k);
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
  auto folha = [&](const char* nome) { return dlg.Find<ui::TabSheet>(nome); };
  // Looks at the page control that holds the sheet, so the same helper serves the nested pages of
  // every bank.
  auto ativa = [&](const char* nome) { return folha(nome)->GetPageControl()->ActivePage() == folha(nome); };
  auto escolhe = [&](int banco, const char* codigo) {
    const auto& l = FormasLancamento(banco);
    for (size_t i = 0; i < l.size(); ++i)
      if (std::string(l[i].codigo) == codigo) dlg.FormaLancamento(banco)->PickItem(static_cast<int>(i));
    ui::Application::ProcessMessages();
  };
  // Starts a new row for the given bank the way the clerk would: show the dialog, type the bank,
  // leave the field. That last step brings in the supplier's account and the bank's page.
  auto nova = [&](int banco) {
    // Cancels the row the former bank's block left open, so none of these rows is ever posted.
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    M().Insert();
    dlg.MainTable = &M();
    dlg.FormShow(&dlg);
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
    dlg.DBEdit2Exit(dlg.DBEdit2);
  };

  // Itaú: a credit to the supplier's account, then PIX by the supplier's key.
  nova(341);
  EXPECT_EQ(CM("CODIGO_BANCO_FORNECEDOR").AsInteger(), 341) << "a new row takes the supplier's account";
  EXPECT_EQ(CM("CONTA_CORRENTE_FORNECEDOR").AsString(), "44120");
  escolhe(341, "01");
  EXPECT_EQ(CM("MODALIDADE_PAGAMENTO").AsString(), "01");
  // The description now comes from the bank's own list and replaces the general text a new row
  // proposes.
  EXPECT_EQ(CM("DESCRICAO_MODALIDADE").AsString(), "CRÉDITO EM CONTA CORRENTE NO ITAÚ");
  EXPECT_TRUE(folha("TabCreditoCCItau")->TabVisible() && ativa("TabCreditoCCItau"));
  EXPECT_FALSE(folha("tbPIX")->TabVisible());
  // Changing the kind on the same row must swap its data: the supplier's key comes in, and the
  // account used by the credit goes out.
  escolhe(341, "45");
  EXPECT_TRUE(ativa("tbPIX"));
  EXPECT_FALSE(folha("TabCreditoCCItau")->TabVisible());
  EXPECT_EQ(CM("CHAVE_PIX").AsString(), "7d9f0335-8dcc-4054-9bf9-0dbd61d36906");
  EXPECT_TRUE(CM("CONTA_CORRENTE_FORNECEDOR").IsNull()) << "a PIX transfer pays no account";
  EXPECT_FALSE(dlg.Find<ui::Control>("memoQRCode")->Enabled());
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_ItauPix").empty());
  // The key as typed, trimmed; an e-mail key needs its "@".
  CM("TIPO_CHAVE").SetAsString("02");
  // The memo's text reaches the field only through its exit handler, which trims the spaces and
  // keeps the capitals.
  dlg.memoChave->SetText(" Financeiro@FrigoSul.com.br ");
  dlg.memoChaveExit(dlg.memoChave);
  EXPECT_EQ(CM("CHAVE_PIX").AsString(), "Financeiro@FrigoSul.com.br");
  dlg.memoChave->SetText("financeiro.frigosul.com.br");
  Espera("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
  EXPECT_THROW(dlg.memoChaveExit(dlg.memoChave), ui::EAbort);
  messages->VerifyDone();

  // Banco do Brasil: a DOC to the supplier, the favoured party taken from the title.
  nova(1);
  escolhe(1, "03");
  EXPECT_EQ(CM("MODALIDADE_PAGAMENTO").AsString(), "03");
  EXPECT_TRUE(ativa("TabCreditoCCBB"));
  EXPECT_FALSE(folha("TabTributoBB")->TabVisible() || folha("TabDupBancariaBB")->TabVisible());
  EXPECT_EQ(CM("RAZAO_SOCIAL_FAVORECIDO").AsString(), "FRIGO SUL LTDA");
  EXPECT_EQ(CM("CNPJ_CPF_FAVORECIDO").AsString(), "11222333000181");
  // The name belongs to bank 341 from the supplier's account, not to the paying bank, which is 1
  // here.
  EXPECT_EQ(CM("BANCO_CREDITO").AsString(), "Itaú");
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade").empty());

  // Santander: a tax without bar code, captioned with the kind.
  nova(33);
  escolhe(33, "17");
  EXPECT_TRUE(ativa("TabTributoSantander"));
  // The caption is made of the page's fixed title and the description of the chosen kind, so it
  // changes with the kind.
  EXPECT_EQ(folha("TabTributoSantander")->Caption(),
            "Tributos e Impostos SEM código de barras - Tributo - GPS (Guia da Previdência Social)");
  EXPECT_FALSE(dlg.Find<ui::Control>("pnlFavorecidoSantander")->Visible() && dlg.Visible());
  EXPECT_FALSE(dlg.Find<ui::Control>("dbeReferenciaTributoSantander")->Enabled());
  EXPECT_TRUE(CM("RAZAO_SOCIAL_FAVORECIDO").IsNull()) << "a tax has no favoured party";
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_SantanderTributo").empty());
  auto* paginas = folha("TabTributoSantander")->GetPageControl();
  EXPECT_GE(paginas->tabBar()->width(), paginas->tabBar()->tabRect(paginas->currentIndex()).right())
      << "the picture shows the whole caption of the kind";

  // F3 in a bank field opens its lookup only while the lookup button is enabled.
  int aberturas = 0;
  // Only counts the openings and cancels, so the row stays as it is.
  dialogs->On("TF_PesquisaGlobal", [&](ui::Form&) {
    ++aberturas;
    return ui::mrCancel;
  });
  auto* real = dlg.Find<ui::DBEdit>("dbeCodBancoFornReal");
  auto* psq = dlg.Find<ui::SpeedButton>("psqBancoReal1");
  // The button is switched by hand, disabled first. F3 is sent both times and only the second may
  // open the window, hence a total of 1.
  for (bool habilitado : {false, true}) {
    psq->SetEnabled(habilitado);
    int tecla = Qt::Key_F3;
    real->OnKeyDown(real, tecla, 0);
  }
  EXPECT_EQ(aberturas, 1);
  M().Cancel();
  Q().Cancel();
}

TEST_F(ModalidadePagar, BanrisulSendsPixOnlyForThePixTransferWithItsKey) {
  const int k = Titulo({.valor = 1000});
  AbreDetalhe(k);
  const std::string forma = "\"Transferências via PIX\"";
  const std::string canal = "Atenção: Somente é permitido PIX para Forma de Lançamento = " + forma;
  // Builds the message for a missing field; only the field's name varies between the cases.
  auto falta = [&](const char* campo) {
    return "Atenção: para Forma de Lançamento = " + forma + " é obrigatório o campo \"" + campo +
           "\" prenchido! Por favor verifique";
  };
  struct Caso {
    const char* canal;
    const char* modalidade;
    const char* tipo;
    const char* chave;
    std::string mensagem;  // empty: the row passes
  };
  // Channel 009 is the one tied to PIX: with kind 01 it is refused, while 700 with the same kind
  // passes. A key of one space counts as missing. When both the key kind and the key are empty,
  // the key kind is the one reported.
  const Caso casos[] = {
      {"009", "01", "", "", canal},
      {"700", "01", "", "", ""},
      {"009", "45", "05", "", ""},  // bank data needs no key
      {"009", "45", "02", " ", falta("CHAVE PIX")},
      {"009", "45", "", "", falta("Tipo PIX")},
      {"009", "45", "04", "7d9f0335-8dcc-4054-9bf9-0dbd61d36906", ""},
  };
  // One open row serves all the cases. That works because each round writes all five fields again,
  // so nothing is carried over from the case before.
  M().Insert();
  for (const Caso& c : casos) {
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(41);
    CM("CODIGO_COMPENSACAO").SetAsString(c.canal);
    CM("MODALIDADE_PAGAMENTO").SetAsString(c.modalidade);
    CM("TIPO_CHAVE").SetAsString(c.tipo);
    CM("CHAVE_PIX").SetAsString(c.chave);
    // The box title is part of what is expected, along with the text.
    if (!c.mensagem.empty()) messages->ExpectBox(c.mensagem, ".:: Opção Não Disponível ::.");
    EXPECT_EQ(ChecaPixBanrisul(M()), c.mensagem.empty()) << c.canal << " " << c.modalidade << " " << c.tipo;
    messages->VerifyDone();
  }
  // The dialog's save stops before anything is posted.
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
  dlg.MainTable = &M();
  // The row still has bank 41 from the loop, so these two fields are enough to bring back the
  // refused combination of the first case.
  CM("CODIGO_COMPENSACAO").SetAsString("009");
  CM("MODALIDADE_PAGAMENTO").SetAsString("01");
  messages->ExpectBox(canal, ".:: Opção Não Disponível ::.");
  EXPECT_THROW(dlg.Grava(), ui::EAbort);
  // A row still in Insert proves that Grava stopped before Post.
  EXPECT_EQ(M().State(), db::DataSetState::Insert);
  M().Cancel();
  Q().Cancel();
}

}  // namespace
}  // namespace titulo_pagar_teste
