// The next-number check before paper forms and the NFS-e key dialog on a
// temporary database of the NFS-e component.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

// Drives two small dialogs through their own edits and buttons, and checks the modal result, the
// messages shown and, for the second dialog, the stored record. An expected message or dialog
// script is registered before the click or ShowModal that triggers it. The number check needs no
// data, while the key dialog works on a database file in a temporary folder that each test creates
// afresh. Its two records differ in status, so a test can tell the row that may change from the
// one that must stay as it was.
class ValidaNumeroNota : public ui::testing::ScreenTest {};

TEST_F(ValidaNumeroNota, OkOnlyWithTheExpectedNumber) {
  struct Caso {
    std::string digitado;
    std::string mensagem;  // "" when the dialog closes with OK
  };
  const std::string difere =
      "O Número de Documento informado (106) não corresponde com a Sequencia correta de Numeração das Notas (105). "
      "Por favor, verifique!";
  // "0105" is accepted for 105, so the comparison is by number and not by text. Empty text has its
  // own message and is not reported as a wrong number.
  const std::vector<Caso> casos = {
      {"105", ""}, {"0105", ""}, {"", "É necessário informar o número da Nota!"}, {"106", difere}};
  for (const auto& caso : casos) {
    TF_eDocValidaNumeroNota d(nullptr);
    d.v_numero_nota = 105;
    int resultado = -1;
    if (!caso.mensagem.empty()) messages->ExpectDlg(caso.mensagem, ui::mtError, ui::mbOK);
    dialogs->On("TF_eDocValidaNumeroNota", [&](ui::Form& f) {
      auto& v = static_cast<TF_eDocValidaNumeroNota&>(f);
      v.Edit1->SetText(caso.digitado);
      v.SpeedButton2->Click();
      // The result is taken before SpeedButton1 closes a refused dialog. With "106" the click
      // leaves mrNone, SpeedButton1 then gives mrCancel, and ShowModal returns that; with "105"
      // both values are mrOk.
      resultado = v.GetModalResult();
      if (resultado == ui::mrNone) v.SpeedButton1->Click();
      return v.GetModalResult();
    });
    const int r = d.ShowModal();
    EXPECT_EQ(resultado, caso.mensagem.empty() ? ui::mrOk : ui::mrNone) << caso.digitado;
    EXPECT_EQ(r, caso.mensagem.empty() ? ui::mrOk : ui::mrCancel) << caso.digitado;
  }
  // Not a number: the conversion error reaches the error dialog, the dialog stays open.
  TF_eDocValidaNumeroNota d(nullptr);
  d.v_numero_nota = 105;
  d.Edit1->SetText("10a");
  messages->Expect({ui::MessageKind::MessageBox, "'10a' não é um valor numérico válido"});
  d.SpeedButton2->Click();
  EXPECT_EQ(d.GetModalResult(), ui::mrNone);
  // The refused text is replaced by a valid one before the window is shown, so a picture taken
  // below does not hold "10a".
  d.Edit1->SetText("105");
  d.Show();
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(ui::GrabToPng(&d, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_eDocValidaNumeroNota.png"));
  }
}

class SetaChaveNFSe : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A fatal failure here leaves SetUp and skips the test body, so no test runs without its
    // folder.
    ASSERT_TRUE(pasta_.isValid());
    caminho_ = pasta_.filePath("edocnfse.db").toStdString();
    auto c = db::Connection::Create(caminho_);
    c->Execute("CREATE TABLE TspdNFSe (nrps VARCHAR2(20), situacao VARCHAR2(20), nprotocolo VARCHAR2(100),"
               " dtautorizacao DATE, nnota VARCHAR2(20), codverificacao VARCHAR2(40))");
    // Only 2045 is rejected; its 'X' makes the clearing of codverificacao visible. 2046 already
    // holds protocol 'P1', which must survive.
    c->Execute("INSERT INTO TspdNFSe (nrps, situacao, nprotocolo, codverificacao) VALUES "
               "('2045', 'REJEITADA', NULL, 'X'), ('2046', 'AUTORIZADA', 'P1', 'Y')");
  }
  // A dialog on the temporary database, today being 15/01/2026.
  std::unique_ptr<TF_eDocSetaChaveNFSe> Dialogo(const std::string& nota) {
    auto d = std::make_unique<TF_eDocSetaChaveNFSe>(nullptr);
    // Both hooks replace what the dialog would otherwise use: the connection is opened on the
    // temporary file and the day is fixed, so the date in the stored protocol can be compared
    // exactly. The first captures the fixture, so the dialog must not outlive it.
    d->abreDatabase1 = [this] { return db::Connection::Open(caminho_); };
    d->hoje = [] { return db::EncodeDate(2026, 1, 15); };
    d->edNFSe->SetText(nota);
    return d;
  }
  // Reads through a connection of its own, not the dialog's.
  db::Value Valor(const std::string& sql) { return db::Connection::Open(caminho_)->QueryValue(sql, {}); }

  QTemporaryDir pasta_;
  std::string caminho_;
};

TEST_F(SetaChaveNFSe, ShortKeyOrNoNoteIsRefused) {
  struct Caso {
    std::string chave, nota;
  };
  // "ABCD-XY" has seven characters with its hyphen, one too few. The last case has a long enough
  // key but no note number, and gets the same message.
  for (const auto& caso : std::vector<Caso>{{"ABCD-XY", "2045"}, {"", "2045"}, {"ABCD-XYZW", ""}}) {
    auto d = Dialogo(caso.nota);
    d->edChave->SetText(caso.chave);
    messages->ExpectShowMessage("Informe a chave!");
    d->B_OK->Click();
    EXPECT_EQ(d->GetModalResult(), ui::mrNone) << caso.chave;
  }
  EXPECT_TRUE(Valor("SELECT nprotocolo FROM TspdNFSe WHERE nrps = '2045'").IsNull());
}

TEST_F(SetaChaveNFSe, KeyOfEightCharactersIsWrittenToTheRejectedRecord) {
  auto d = Dialogo("2045");
  d->edChave->SetText("abcd-xyz");  // upper case as typed: 8 characters
  EXPECT_EQ(d->edChave->Text(), "ABCD-XYZ");
  messages->ExpectShowMessage("Ok, chave aplicada!");
  int r = -1;
  dialogs->On("TF_eDocSetaChaveNFSe", [&](ui::Form& f) {
    static_cast<TF_eDocSetaChaveNFSe&>(f).B_OK->Click();
    return r = f.GetModalResult();
  });
  d->ShowModal();
  EXPECT_EQ(r, ui::mrOk);
  // The protocol is built from the upper-case key, the fixed day at midnight and a constant tail,
  // joined by underscores.
  EXPECT_EQ(Valor("SELECT nprotocolo FROM TspdNFSe WHERE nrps = '2045'").AsString(),
            "ABCD-XYZ_15/01/2026 00:00:00_1_2705101");
  EXPECT_EQ(Valor("SELECT situacao FROM TspdNFSe WHERE nrps = '2045'").AsString(), "ENVIADA");
  // nnota was not filled by SetUp; it takes the number the record was found by.
  EXPECT_EQ(Valor("SELECT nnota FROM TspdNFSe WHERE nrps = '2045'").AsString(), "2045");
  EXPECT_TRUE(Valor("SELECT codverificacao FROM TspdNFSe WHERE nrps = '2045'").IsNull());
  EXPECT_EQ(Valor("SELECT dtautorizacao FROM TspdNFSe WHERE nrps = '2045'").AsFloat(), db::EncodeDate(2026, 1, 15));
}

TEST_F(SetaChaveNFSe, NoRejectedRecordSaysSoAndKeepsTheDialogOpen) {
  // 2046 exists but is authorised, and 9999 has no record. Both give the same message, since the
  // record must match the number and be rejected.
  for (const std::string nota : {"2046", "9999"}) {
    auto d = Dialogo(nota);
    d->edChave->SetText("ABCD-XYZW");
    messages->ExpectShowMessage("Nenhuma NFS-e rejeitada com o número " + nota +
                                " foi encontrada: a chave não foi aplicada.");
    d->B_OK->Click();
    EXPECT_EQ(d->GetModalResult(), ui::mrNone);
  }
  EXPECT_EQ(Valor("SELECT nprotocolo FROM TspdNFSe WHERE nrps = '2046'").AsString(), "P1");

  // A data source that is not configured reaches the error dialog.
  auto d = std::make_unique<TF_eDocSetaChaveNFSe>(nullptr);
  // This dialog is not built by Dialogo, so abreDatabase1 keeps its default, which finds no
  // configured database once the variable is empty.
  qputenv("TALVO_EDOCNFSE", "");
  d->edNFSe->SetText("2045");
  d->edChave->SetText("ABCD-XYZW");
  messages->Expect({ui::MessageKind::MessageBox, "A base de dados EdocNFSe do componente NFS-e não está configurada (edocNFSe)."});
  d->B_OK->Click();
  EXPECT_EQ(d->GetModalResult(), ui::mrNone);
  d->edChave->SetText("ABCD-XYZW");
  d->Show();
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(ui::GrabToPng(d.get(), std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_eDocSetaChaveNFSe.png"));
  }
}

}  // namespace
