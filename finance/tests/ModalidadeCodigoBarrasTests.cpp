// The slip's bar code on the modality dialog's bill sub-pages: the bank's
// default bar-code type, the bar code typed and cut into the row by the type's
// layout, and the field grid whose edits reach the row.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>

#include "finance/ModalidadeFormas.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/U_Recebimento_Titulo_Cheque.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/ui/Events.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace titulo_pagar_teste {
namespace {

class ModalidadeCodigoBarras : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("UPDATE TALVO_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1, LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
        " VALUES (341, 'Itaú', 1, 'SISPAG')");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (1, 'Banco do Brasil', 1, 'CNAB 240')");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR) VALUES (33, 'Santander', 1, 'CNAB 240')");
    // Bradesco's default type cuts bank, factor, amount and free field; Itaú has a type but no default.
    Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
        " VALUES (5, 237, 'Cobrança Bradesco', 1)");
    Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
        " VALUES (8, 341, 'Cobrança Itaú', 0)");
    struct P { int tipo, ordem; const char* campo; const char* descricao; int posicao, tamanho; };
    const P pecas[] = {
        {0, 1, "CODIGO_BANCO", "Banco", 1, 3},         {0, 2, "FATOR_VENCIMENTO", "Fator Vencimento", 6, 4},
        {0, 3, "VALOR_DOCUMENTO", "Valor", 10, 10},     {0, 4, "CAMPO_LIVRE", "Campo Livre", 20, 25},
        {1, 1, "CODIGO_BANCO", "Banco", 1, 3},         {1, 2, "VALOR_DOCUMENTO", "Valor", 38, 10},
    };
    int s = 0;
    for (const P& p : pecas)
      Sql("INSERT INTO TALVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO,"
          " DESCRICAO, POSICAO, TAMANHO) VALUES (:s, 5, :t, :o, :c, :d, :p, :n)",
          {{"s", ++s}, {"t", p.tipo}, {"o", p.ordem}, {"c", p.campo}, {"d", p.descricao}, {"p", p.posicao},
           {"n", p.tamanho}});
    codigo = slip::MontaCodigoBarras("237", 9999, 45678, QStringLiteral("1101234567880057123457000")).toStdString();
    linha = slip::LinhaDigitavelNumeros(QString::fromStdString(codigo)).toStdString();
  }
  void TearDown() override {
    if (lista) {
      if (M().Active() && M().State() != db::DataSetState::Browse) M().Cancel();
      Q().Cancel();
    }
    TituloPagarFixture::TearDown();
  }
  db::Query& M() { return D().Q_Titulo_Modalidade; }
  db::Field& CM(const char* c) { return M().FieldByName(c); }
  std::string T(const char* c) { return CM(c).IsNull() ? "<null>" : CM(c).AsString(); }
  // A new row paid through 'banco' by the kind 'forma' (Bradesco's slip kind unless told).
  TF_Titulo_Pagar_Detalhe_Modalidade& Dialogo(int banco = 237, const std::string& forma = "31") {
    AbreDetalhe(Titulo({.valor = 456.78}));
    TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
    M().Insert();
    dlg.MainTable = &M();
    dlg.FormShow(&dlg);
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
    dlg.DBEdit2Exit(dlg.DBEdit2);
    EscolheForma(dlg, banco, forma);
    return dlg;
  }
  void EscolheForma(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, int banco, const std::string& forma) {
    const auto& l = FormasLancamento(banco);
    bool achou = false;
    for (size_t i = 0; i < l.size(); ++i)
      if (std::string(l[i].codigo) == forma) {
        dlg.FormaLancamento(banco)->PickItem(static_cast<int>(i));
        achou = true;
      }
    EXPECT_TRUE(achou) << banco << " " << forma;
    ui::Application::ProcessMessages();
  }
  void SaiBanco(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, int banco) {
    CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(banco);
    auto* e = dlg.Find<ui::DBEdit>("dbtCodBancoFornBradesco");
    e->OnExit(e);
  }
  void Enter(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, const std::string& texto) {
    auto* e = dlg.Find<ui::Edit>("edtCodBarBradesco");
    e->SetText(texto);
    int k = Qt::Key_Return;
    e->OnKeyDown(e, k, 0);
  }
  std::string codigo, linha;
};

TEST_F(ModalidadeCodigoBarras, TheSlipsBankGivesItsDefaultTypeAndEnterCutsTheCodeIntoTheRow) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  auto* tipoNome = dlg.Find<ui::Label>("lblTipoCodBarBradesco");
  // The bank changes from 341 to 237: 237's default type replaces the typed one.
  SaiBanco(dlg, 341);
  CM("ID_TIPO_CODBAR").SetAsInteger(8);
  SaiBanco(dlg, 341);
  EXPECT_EQ(T("ID_TIPO_CODBAR"), "8") << "Itaú has no default type: the typed one stays";
  EXPECT_EQ(tipoNome->Caption(), "Cobrança Itaú");
  SaiBanco(dlg, 237);
  EXPECT_EQ(T("ID_TIPO_CODBAR"), "5");
  EXPECT_EQ(tipoNome->Caption(), "Cobrança Bradesco");
  EXPECT_TRUE(dlg.Q_Grid.Active());
  EXPECT_EQ(dlg.Q_Grid.RecordCount(), 4);
  // A type that belongs to another bank shows no name.
  CM("ID_TIPO_CODBAR").SetAsInteger(8);
  auto* tipo = dlg.Find<ui::DBEdit>("dbtTipoCodBarBradesco");
  tipo->OnExit(tipo);
  EXPECT_EQ(tipoNome->Caption(), "");
  CM("ID_TIPO_CODBAR").SetAsInteger(5);
  tipo->OnExit(tipo);

  // "!" is the reader's empty line: nothing is cut.
  Enter(dlg, "!");
  EXPECT_EQ(T("CAMPO_LIVRE"), "<null>");
  Enter(dlg, codigo);
  EXPECT_EQ(T("CODIGO_BANCO") + "|" + T("FATOR_VENCIMENTO") + "|" + T("VALOR_DOCUMENTO") + "|" + T("CAMPO_LIVRE"),
            "237|9999|456,78|1101234567880057123457000");
  dlg.Q_Grid.Locate("NOME_CAMPO", db::Value("VALOR_DOCUMENTO"));
  EXPECT_EQ(dlg.Q_Grid.FieldByName("VALOR_CAMPO").AsString(), "456,78");
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_BradescoBoleto").empty());

  // The typed line is cut by the line's pieces once the layout says so.
  CM("CODIGO_BANCO").Clear();
  CM("VALOR_DOCUMENTO").Clear();
  dlg.Find<ui::RadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(1);
  EXPECT_EQ(dlg.Q_Grid.RecordCount(), 2) << "the grid shows the line's columns";
  Enter(dlg, linha);
  EXPECT_EQ(T("CODIGO_BANCO") + "|" + T("VALOR_DOCUMENTO"), "237|456,78");

  // A value edited in the grid reaches the row when the grid moves on, and before the row is stored.
  dlg.Q_Grid.Locate("NOME_CAMPO", db::Value("VALOR_DOCUMENTO"));
  dlg.Q_Grid.Edit();
  dlg.Q_Grid.FieldByName("VALOR_CAMPO").SetAsString("400,10");
  dlg.Q_Grid.Post();
  EXPECT_EQ(T("VALOR_DOCUMENTO"), "400,1");
  EXPECT_THROW(dlg.Q_Grid.Append(), ui::EAbort) << "the grid takes no new rows";
}

TEST_F(ModalidadeCodigoBarras, WithoutTheSlipsBankTheTypeAsksForItAndAShortCodeChangesNothing) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  CM("CODIGO_BANCO_FORNECEDOR").Clear();
  messages->ExpectBox("Informe o banco do fornecedor/pagamento para continuar!", ".:: Advertência ::.");
  auto* tipo = dlg.Find<ui::DBEdit>("dbtTipoCodBarBradesco");
  EXPECT_THROW(tipo->OnExit(tipo), ui::EAbort);
  messages->VerifyDone();

  // A kind the page does not test: the cut's own length check answers.
  EscolheForma(dlg, 237, "01");
  SaiBanco(dlg, 237);
  CM("CAMPO_LIVRE").SetAsString("ANTES");
  messages->ExpectDlg(
      "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
      "Existem campos parametrizados que vão até a posição 44 e o código de barras informado possui apenas 43 "
      "posições.",
      ui::mtError, ui::mbOK);
  EXPECT_THROW(Enter(dlg, codigo.substr(0, 43)), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(T("CAMPO_LIVRE"), "ANTES");
  EXPECT_TRUE(dlg.Q_Grid.Active()) << "the grid is rebuilt all the same";
}

// Leaving a bill sub-page's bar-code edit, on one row per case: the slip is tested only for the
// page's kinds; a refusal names what is wrong and keeps the clerk in the edit, the row untouched.
TEST_F(ModalidadeCodigoBarras, LeavingTheBarCodeTestsTheSlipOfThePagesKindsOnly) {
  const std::string codigoOk = codigo;
  std::string digito = codigo;
  digito[4] = digito[4] == '9' ? '1' : static_cast<char>(digito[4] + 1);
  const std::string erroDigito = "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
  const std::string erroLinha = "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
  struct Caso {
    int banco;
    const char* sufixo;
    const char* forma;
    int layout;
    std::string texto;
    std::string erro;  // empty: accepted
  };
  const Caso casos[] = {
      {1, "BB", "30", 0, digito, erroDigito},
      {1, "BB", "01", 0, digito, ""},
      {1, "BB", "30", 0, codigoOk, ""},
      {341, "Itau", "13", 0, digito, erroDigito},
      {341, "Itau", "45", 0, digito, ""},
      {237, "Bradesco", "31", 1, linha + "1", erroLinha},
      {237, "Bradesco", "31", 0, codigoOk + "1", "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
  };
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  dlg.Show();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.banco) + " " + c.forma + " " + c.texto);
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
    dlg.DBEdit2Exit(dlg.DBEdit2);
    EscolheForma(dlg, c.banco, c.forma);
    CM("CAMPO_LIVRE").SetAsString("ANTES");
    dlg.Find<ui::RadioGroup>("rgTipoLayout" + std::string(c.sufixo))->SetItemIndex(c.layout);
    auto* e = dlg.Find<ui::Edit>("edtCodBar" + std::string(c.sufixo));
    // What the reader puts there is not cut to what the clerk may type.
    dlg.DBEdit1->SetFocus();
    static_cast<QLineEdit*>(e)->setMaxLength(32767);
    static_cast<QLineEdit*>(e)->setText(QString::fromStdString(c.texto));
    if (!c.erro.empty()) {
      messages->ExpectDlg(c.erro, ui::mtError, ui::mbOK);
      EXPECT_THROW(e->OnExit(e), ui::EAbort);
      EXPECT_EQ(dlg.ActiveControl(), e) << "back in the edit";
    } else {
      EXPECT_NO_THROW(e->OnExit(e));
    }
    messages->VerifyDone();
    EXPECT_EQ(T("CAMPO_LIVRE"), "ANTES") << "leaving cuts nothing here";
    e->SetText("");
  }
  dlg.DBEdit1->SetFocus();
}

TEST_F(ModalidadeCodigoBarras, ALineLeftIsCutAtOnceAndSantanderKeepsItsBarCode) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  SaiBanco(dlg, 237);
  auto* layout = dlg.Find<ui::RadioGroup>("rgTipoLayoutBradesco");
  auto* rotulo = dlg.Find<ui::Label>("lblCodBarBradesco");
  auto* e = dlg.Find<ui::Edit>("edtCodBarBradesco");
  layout->SetItemIndex(1);
  EXPECT_EQ(rotulo->Caption(), "Linha Digitável") << "the page's own caption follows its layout";
  EXPECT_EQ(dlg.Find<ui::Label>("lblCodBarItau")->Caption(), "Código de Barra");
  e->SetText(linha);
  e->OnExit(e);
  EXPECT_EQ(T("CODIGO_BANCO") + "|" + T("VALOR_DOCUMENTO"), "237|456,78");
  EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), "<null>") << "only Santander's page keeps the code";
  // The clear button empties the edit, not the row.
  dlg.Find<ui::SpeedButton>("btnApagaCodBarBradesco")->Click();
  EXPECT_EQ(e->Text(), "");
  EXPECT_EQ(T("VALOR_DOCUMENTO"), "456,78");
  layout->SetItemIndex(0);
  EXPECT_EQ(rotulo->Caption(), "Código de Barra");

  // Santander, kind 30: the code the line was made from, as the bar code or as the line.
  CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(33);
  dlg.DBEdit2Exit(dlg.DBEdit2);
  EscolheForma(dlg, 33, "30");
  auto* es = dlg.Find<ui::Edit>("edtCodBarSantander");
  dlg.Find<ui::RadioGroup>("rgTipoLayoutSantander")->SetItemIndex(1);
  es->SetText(linha);
  es->OnExit(es);
  EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), codigo);
  CM("CODIGO_BARRA_BOLETO").Clear();
  dlg.Find<ui::RadioGroup>("rgTipoLayoutSantander")->SetItemIndex(0);
  es->SetText(codigo);
  es->OnExit(es);
  EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), codigo);
  // Another kind tests and keeps nothing.
  CM("CODIGO_BARRA_BOLETO").Clear();
  EscolheForma(dlg, 33, "16");
  es->OnExit(es);
  EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), "<null>");
}

// The utility and tax sub-pages: a collection code typed, or its line typed block by block.
TEST_F(ModalidadeCodigoBarras, AUtilityBillsCodeOrItsBlocksGiveLineDueDateAndValue) {
  // Energy (segment 3), indicator 6, 123,45, due 2027-01-15.
  const std::string energia = "83680000001234500482027011512345678901234567";
  const std::string blocos[4] = {"836800000017", "234500482026", "701151234567", "789012345672"};
  struct Pagina {
    int banco;
    const char* sufixo;
  };
  for (const Pagina& p : {Pagina{237, "Bradesco"}, Pagina{33, "Santander"}}) {
    SCOPED_TRACE(p.sufixo);
    const std::string s = p.sufixo;
    TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo(p.banco, "11");
    auto* codigoBarras = dlg.Find<ui::DBEdit>("dbeCodigoBarras" + s);
    auto* vencimento = dlg.Find<ui::DBEdit>("dbeVencimentoConta" + s);
    ui::DBEdit* b[4];
    for (int i = 0; i < 4; ++i) b[i] = dlg.Find<ui::DBEdit>("dbeLinDig" + std::to_string(i + 1) + s);
    EXPECT_FALSE(codigoBarras->ReadOnly()) << "the page opens on the bar code";
    EXPECT_TRUE(b[0]->ReadOnly());

    CM("CODIGO_BARRA_BOLETO").SetAsString(energia);
    codigoBarras->OnExit(codigoBarras);
    EXPECT_EQ(T("LINHA_DIGITAVEL_BOLETO"), blocos[0] + blocos[1] + blocos[2] + blocos[3]);
    EXPECT_EQ(T("LINHA_DIGITAVEL_BLOCO3"), blocos[2]);
    EXPECT_EQ(T("VALOR"), "123,45");
    EXPECT_EQ(T("VALOR_DOCUMENTO"), s == "Santander" ? "123,45" : "<null>");
    EXPECT_EQ(CM("DATA_VENCIMENTO_BOLETO").AsDateTime(), db::EncodeDate(2027, 1, 15));
    EXPECT_TRUE(vencimento->ReadOnly()) << "the code carries its due date";

    // A wrong check digit changes nothing.
    std::string errado = energia;
    errado[3] = '9';
    CM("VALOR").Clear();
    CM("CODIGO_BARRA_BOLETO").SetAsString(errado);
    messages->ExpectDlg("Atenção! Dígito Verificador não confere!", ui::mtError, ui::mbOK);
    EXPECT_THROW(codigoBarras->OnExit(codigoBarras), ui::EAbort);
    messages->VerifyDone();
    EXPECT_EQ(T("VALOR"), "<null>");

    // The clear buttons empty their own fields.
    dlg.Find<ui::SpeedButton>("btnApagaCodigoBarras" + s)->Click();
    EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), "<null>");
    EXPECT_EQ(T("LINHA_DIGITAVEL_BOLETO"), blocos[0] + blocos[1] + blocos[2] + blocos[3]);
    dlg.Find<ui::SpeedButton>("btnApagaLinhaDigitavel" + s)->Click();
    EXPECT_EQ(T("LINHA_DIGITAVEL_BOLETO") + T("LINHA_DIGITAVEL_BLOCO1"), "<null><null>");
    EXPECT_EQ(b[1]->Text(), "");

    // The line, block by block.
    CM("DATA_VENCIMENTO_BOLETO").Clear();
    dlg.Find<ui::RadioGroup>("rgTipoLayoutConta" + s)->SetItemIndex(1);
    EXPECT_TRUE(codigoBarras->ReadOnly());
    EXPECT_FALSE(b[0]->ReadOnly());
    auto sai = [&](int i, const std::string& texto) {
      // As typed: the edit writes its field.
      b[i]->SetText(texto);
      b[i]->SetModified(true);
      b[i]->UpdateRecord();
      b[i]->OnExit(b[i]);
    };
    messages->ExpectDlg("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.",
                        ui::mtWarning, ui::mbOK);
    EXPECT_THROW(sai(1, blocos[1]), ui::EAbort);
    // Emptied, the block lets the clerk go to block 1.
    sai(1, "");
    messages->ExpectDlg("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.",
                        ui::mtWarning, ui::mbOK);
    EXPECT_THROW(sai(0, blocos[0].substr(0, 11)), ui::EAbort);
    sai(0, blocos[0]);
    sai(1, blocos[1]);
    std::string trocado = blocos[2];
    trocado[11] = trocado[11] == '9' ? '0' : static_cast<char>(trocado[11] + 1);
    messages->ExpectDlg("Atenção! Dígito Verificardo não confere!", ui::mtError, ui::mbOK);
    EXPECT_THROW(sai(2, trocado), ui::EAbort);
    messages->VerifyDone();
    sai(2, blocos[2]);
    EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), "<null>") << "three blocks make no code";
    sai(3, blocos[3]);
    EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), energia);
    EXPECT_EQ(T("VALOR"), "123,45");
    EXPECT_EQ(CM("DATA_VENCIMENTO_BOLETO").AsDateTime(), db::EncodeDate(2027, 1, 15));
    if (s == "Bradesco") {
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_ContasCodigoBarras").empty());
    }
    M().Cancel();
    Q().Cancel();
  }
}

// The reader on a pseudo-terminal: each line it sends goes, trimmed, into the bar-code field of the
// paying bank's page for the row's kind, and waits there for Enter or the exit to be decoded.
TEST_F(ModalidadeCodigoBarras, TheReadersLineLandsInThePayingBanksFieldAndWaitsToBeDecoded) {
  int mestre = -1, escravo = -1;
  char nome[256] = {};
  ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
  termios t{};
  tcgetattr(mestre, &t);
  cfmakeraw(&t);
  tcsetattr(mestre, TCSANOW, &t);
  Sql("INSERT INTO TALVO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR,"
      " BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)"
      " VALUES (1, :e, :p, 9600, 8, 1, 'Nenhum', 'Nenhum')",
      {{"e", QString::fromStdString(NomeEstacao()).toUpper().toStdString()}, {"p", std::string(nome)}});
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  ASSERT_TRUE(dlg.ComPortLeitor.Aberta());
  EXPECT_EQ(dlg.Find<ui::Label>("lblLeitorBradesco")->Caption(), "Leitor CodBar ativado");
  EXPECT_EQ(dlg.Find<ui::Label>("lblLeitorContaSantander")->Caption(), "Leitor CodBar ativado");
  SaiBanco(dlg, 237);
  auto envia = [&](const std::string& linha, ui::Edit* campo) {
    const std::string bytes = linha + "\r\n";
    EXPECT_EQ(write(mestre, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    QElapsedTimer limite;
    limite.start();
    const std::string esperado = QString::fromStdString(linha).trimmed().toStdString();
    while ((!campo || campo->Text() != esperado) && limite.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (campo) { EXPECT_EQ(campo->Text(), esperado); }
  };
  auto* boleto = dlg.Find<ui::Edit>("edtCodBarBradesco");
  envia("   " + codigo + "  ", boleto);
  EXPECT_EQ(T("CAMPO_LIVRE"), "<null>") << "nothing is decoded on arrival";
  int k = Qt::Key_Return;
  boleto->OnKeyDown(boleto, k, 0);
  EXPECT_EQ(T("CAMPO_LIVRE"), "1101234567880057123457000");
  // A line longer than a clerk may type arrives whole, and is refused on leaving.
  dlg.Find<ui::RadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(1);
  envia(linha + "1", boleto);
  messages->ExpectDlg("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!", ui::mtError, ui::mbOK);
  EXPECT_THROW(boleto->OnExit(boleto), ui::EAbort);
  messages->VerifyDone();

  // Kind 11: the utility sub-page's field.
  EscolheForma(dlg, 237, "11");
  const std::string energia = "83680000001234500482027011512345678901234567";
  auto* conta = dlg.Find<ui::DBEdit>("dbeCodigoBarrasBradesco");
  envia(energia, conta);
  EXPECT_EQ(T("VALOR_DOCUMENTO"), "456,78") << "untouched until the field is left";
  conta->UpdateRecord();
  conta->OnExit(conta);
  EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), energia);
  EXPECT_EQ(T("VALOR"), "123,45");

  // No paying bank: the line is dropped with its message.
  CM("CODIGO_BANCO_MODALIDADE").Clear();
  messages->ExpectDlg("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!", ui::mtError, ui::mbOK);
  envia(codigo, nullptr);
  QElapsedTimer limite;
  limite.start();
  while (messages->Pending() > 0 && limite.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  messages->VerifyDone();

  // "Leitor" with a port that does not open: the lights go off and the clerk, who turned to the
  // reader, is told why it does not read.
  const std::string problema =
      "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
      "parâmetros ou no botão \"Leitor\" desta Tela!";
  dialogs->On("TF_ConfiguraLeitor", [](ui::Form& f) {
    auto& c = static_cast<TF_ConfiguraLeitor&>(f);
    c.Porta->SetText("/dev/nao-existe");
    c.B_OKClick(c.B_OK);
    return ui::mrOk;
  });
  messages->ExpectDlg(problema, ui::mtError, ui::mbOK);
  dlg.B_Leitor->Click();
  EXPECT_FALSE(dlg.ComPortLeitor.Aberta());
  EXPECT_EQ(dlg.Find<ui::Label>("lblLeitorBradesco")->Caption(), "Leitor CodBar desativado");
  messages->VerifyDone();
  close(escravo);
  close(mestre);

  // Opening on a workstation whose reader row names a port the machine lacks, or no port: nothing is
  // said (most slips are typed), the lights show the reader off.
  for (const char* porta : {"/dev/nao-existe", ""}) {
    SCOPED_TRACE(porta);
    Sql("UPDATE TALVO_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = :p",
        {{"p", *porta ? db::Value(std::string(porta)) : db::Value()}});
    dlg.FormShow(&dlg);
    EXPECT_FALSE(dlg.ComPortLeitor.Aberta());
    EXPECT_EQ(dlg.Find<ui::Label>("lblLeitorBradesco")->Caption(), "Leitor CodBar desativado");
    messages->VerifyDone();
  }
}

// PIX keys on Itaú's and Bradesco's pages, the FGTS box, the save of a PIX transfer and the supplier
// update from the row.
TEST_F(ModalidadeCodigoBarras, PixKeysFgtsAndTheSupplierUpdateFollowThePagesRules) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo(341, "45");
  // Itaú empties the key when its kind changes; Bradesco keeps it. Both limit its length.
  struct Caso {
    int banco;
    ui::DBRadioGroup* tipo;
    ui::DBMemo* chave;
    bool limpa;
  };
  for (const Caso& c : {Caso{341, dlg.cxTipoChave, dlg.memoChave, true},
                        Caso{237, dlg.cxDBRG_tipo_chave_pix, dlg.DBM_chave_pix, false}}) {
    SCOPED_TRACE(c.banco);
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
    dlg.DBEdit2Exit(dlg.DBEdit2);
    EscolheForma(dlg, c.banco, "45");
    c.tipo->SetItemIndex(1);
    CM("CHAVE_PIX").SetAsString("financeiro@frigosul.com.br");
    EXPECT_EQ(c.chave->MaxLength(), 77);
    c.tipo->SetItemIndex(0);
    EXPECT_EQ(c.chave->MaxLength(), 14);
    EXPECT_EQ(T("CHAVE_PIX"), c.limpa ? "<null>" : "financeiro@frigosul.com.br");
  }
  // Bradesco's key: an e-mail without "@" is refused; a random key is kept as typed, trimmed.
  dlg.cxDBRG_tipo_chave_pix->SetItemIndex(1);
  dlg.DBM_chave_pix->SetText("financeiro.frigosul");
  messages->ExpectDlg("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", ui::mtError, ui::mbOK);
  EXPECT_THROW(dlg.DBM_chave_pix->OnExit(dlg.DBM_chave_pix), ui::EAbort);
  messages->VerifyDone();
  dlg.cxDBRG_tipo_chave_pix->SetItemIndex(3);
  dlg.DBM_chave_pix->SetText(" 7f3a9B-c21E ");
  dlg.DBM_chave_pix->OnExit(dlg.DBM_chave_pix);
  EXPECT_EQ(T("CHAVE_PIX"), "7f3a9B-c21E");

  // A PIX transfer with a 12-digit CPF/CNPJ key is refused before anything is posted.
  CM("TIPO_CHAVE").SetAsString("03");
  CM("CHAVE_PIX").SetAsString("123456789012");
  messages->ExpectDlg("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.", ui::mtError,
                      ui::mbOK);
  EXPECT_THROW(dlg.Grava(), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(M().State(), db::DataSetState::Insert);

  // The supplier update: a refused key gives its message and the update's; an account keeps its zeros.
  const std::string pergunta =
      "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?";
  CM("TIPO_CHAVE").SetAsString("02");
  CM("CHAVE_PIX").SetAsString("sem-arroba");
  messages->ExpectDlg(pergunta, ui::mtInformation, ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", ui::mtError, ui::mbOK);
  messages->ExpectDlg("Não foi possível atualizar os dados no cad. do forncedor!", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(dlg.B_AtualizaCadFornClick(dlg.B_AtualizaCadForn), ui::EAbort);
  messages->VerifyDone();
  CM("CHAVE_PIX").SetAsString("pagar@frigosul.com.br");
  messages->ExpectDlg(pergunta, ui::mtInformation, ui::mbYes | ui::mbNo, ui::mrYes);
  dlg.B_AtualizaCadFornClick(dlg.B_AtualizaCadForn);
  messages->VerifyDone();
  const db::Value fornecedor = Q().FieldByName("CODIGO_FORNECEDOR").Value();
  db::Query f(&DataModule_Library->Database1);
  f.SQL().SetText("SELECT TIPO_CHAVE || '|' || CHAVE_PIX || '|' || CODIGO_AGENCIA FROM TALVO_MAT.FORNECEDOR"
                  " WHERE CODIGO_FORNECEDOR = :F");
  f.ParamByName("F").SetValue(fornecedor);
  f.Open();
  EXPECT_EQ(f.Fields(0).AsString(), "02|pagar@frigosul.com.br|");
  EscolheForma(dlg, 237, "01");
  CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
  CM("CODIGO_AGENCIA_FORNECEDOR").SetAsString("0012");
  CM("CONTA_CORRENTE_FORNECEDOR").SetAsString("004567-8");
  messages->ExpectDlg(pergunta, ui::mtInformation, ui::mbYes | ui::mbNo, ui::mrNo);
  dlg.B_AtualizaCadFornClick(dlg.B_AtualizaCadForn);
  messages->ExpectDlg(pergunta, ui::mtInformation, ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("Dados atualizados!", ui::mtWarning, ui::mbOK);
  dlg.B_AtualizaCadFornClick(dlg.B_AtualizaCadForn);
  messages->VerifyDone();
  f.SQL().SetText("SELECT CODIGO_AGENCIA || '|' || CONTA_CORRENTE_FORNECEDOR FROM TALVO_MAT.FORNECEDOR"
                  " WHERE CODIGO_FORNECEDOR = :F");
  f.ParamByName("F").SetValue(fornecedor);
  f.Open();
  EXPECT_EQ(f.Fields(0).AsString(), "0012|004567-8");

  // Banco do Brasil's FGTS box on a new row pays as contributor 2.
  CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
  dlg.DBEdit2Exit(dlg.DBEdit2);
  EscolheForma(dlg, 1, "11");
  CM("TIPO_CONTRIBUINTE").Clear();
  auto* fgts = dlg.Find<ui::DBCheckBox>("ckPagFGTSBB");
  ASSERT_TRUE(fgts);
  fgts->SetChecked(true);
  EXPECT_EQ(T("PAGAMENTO_FGTS") + "|" + T("TIPO_CONTRIBUINTE"), "1|2");
}

// However the clerk enters a slip (typed and Enter, typed and left, pasted, or its typed line), the
// save stores only a code that passes its checks, cut into its pieces: a failing one is refused at
// Enter, on leaving and again by "&Grava", with its reason; nothing is stored and the clerk's text
// stays in the edit to be mended.
TEST_F(ModalidadeCodigoBarras, TheSaveStoresOnlyASlipThatPassesItsChecks) {
  std::string digito = codigo;
  digito[4] = digito[4] == '9' ? '1' : static_cast<char>(digito[4] + 1);
  std::string letra = codigo;
  letra[30] = 'O';
  std::string linhaDigito = linha;
  linhaDigito[9] = linhaDigito[9] == '9' ? '0' : static_cast<char>(linhaDigito[9] + 1);
  // A value digit of the line's last field: only the code's general digit catches it.
  std::string linhaValor = linha;
  linhaValor[45] = linhaValor[45] == '9' ? '0' : static_cast<char>(linhaValor[45] + 1);
  const std::string erroDigito = "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
  const std::string erroLetra = "Atenção! Código de Barra Incorreto!\nO Código de Barras deve conter somente números!";
  const std::string erroTamanho = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
  const std::string erroLinha = "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
  enum class Via { Enter, Saida, Colado };
  struct Caso {
    const char* como;
    Via via;
    int layout;
    std::string texto;
    std::string erro;  // empty: stored
  };
  const Caso casos[] = {
      {"typed, Enter", Via::Enter, 0, digito, erroDigito},
      {"typed, Enter", Via::Enter, 0, codigo + "1", erroTamanho},
      {"typed, Enter", Via::Enter, 0, letra, erroLetra},
      {"typed, left", Via::Saida, 0, digito, erroDigito},
      {"typed, left", Via::Saida, 0, codigo.substr(0, 43), erroDigito},
      {"pasted", Via::Colado, 0, digito, erroDigito},
      {"pasted", Via::Colado, 0, letra, erroLetra},
      {"line, Enter", Via::Enter, 1, linhaDigito, erroLinha},
      {"line pasted", Via::Colado, 1, linhaDigito, erroLinha},
      {"line, left", Via::Saida, 1, linhaValor, erroLinha},
      {"line, Enter", Via::Enter, 1, linha.substr(0, 46), erroLinha},
      {"typed, Enter", Via::Enter, 0, codigo, ""},
      {"typed, left", Via::Saida, 0, codigo, ""},
      {"pasted", Via::Colado, 0, codigo, ""},
      {"line pasted", Via::Colado, 1, linha, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.como) + " " + c.texto);
    TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
    dlg.Show();
    SaiBanco(dlg, 237);
    const int titulo = static_cast<int>(CM("SEQUENCIAL_TITULO_PAGAR").AsInteger());
    dlg.Find<ui::RadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(c.layout);
    auto* e = dlg.Find<ui::Edit>("edtCodBarBradesco");
    static_cast<QLineEdit*>(e)->setMaxLength(32767);
    e->SetFocus();
    e->SetText(c.texto);
    auto entra = [&] {
      if (c.via == Via::Enter) {
        int k = Qt::Key_Return;
        e->OnKeyDown(e, k, 0);
      } else if (c.via == Via::Saida) {
        e->OnExit(e);
      }
    };
    const std::string guardado =
        "SELECT CODIGO_BANCO || '|' || TO_CHAR(VALOR_DOCUMENTO, 'FM9999990.00') || '|' || CAMPO_LIVRE"
        " FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :t";
    if (!c.erro.empty()) {
      if (c.via != Via::Colado) {
        messages->ExpectDlg(c.erro, ui::mtError, ui::mbOK);
        EXPECT_THROW(entra(), ui::EAbort);
        messages->VerifyDone();
      }
      // The tool bar takes no focus: the edit is not left, the save tests the code itself.
      messages->ExpectDlg(c.erro, ui::mtError, ui::mbOK);
      dlg.B_Grava->Click();
      messages->VerifyDone();
      EXPECT_TRUE(dlg.Visible()) << "the dialog stays for the code to be mended";
      EXPECT_EQ(e->Text(), c.texto) << "the clerk's text stays";
      EXPECT_EQ(T("CAMPO_LIVRE") + "|" + T("VALOR_DOCUMENTO"), "<null>|<null>") << "nothing cut";
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                      {{"t", titulo}}),
                0);
      EXPECT_EQ(M().State(), db::DataSetState::Insert);
      M().Cancel();
    } else {
      entra();
      dlg.B_Grava->Click();
      messages->VerifyDone();
      EXPECT_EQ(Texto(guardado, {{"t", titulo}}),
                c.layout == 0 ? "237|456.78|1101234567880057123457000" : "237|456.78|");
    }
    dlg.Close();
  }
}

// A code cut on Enter and then replaced in the edit by another (pasted, the edit never left): the
// save cuts the new one, not the one cut before.
TEST_F(ModalidadeCodigoBarras, TheSaveCutsTheCodeInTheEditNotOneCutBeforeIt) {
  const std::string outro =
      slip::MontaCodigoBarras("237", 9999, 45678, QStringLiteral("2202345678990068234568000")).toStdString();
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  dlg.Show();
  SaiBanco(dlg, 237);
  const int titulo = static_cast<int>(CM("SEQUENCIAL_TITULO_PAGAR").AsInteger());
  dlg.Find<ui::RadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(0);
  auto* e = dlg.Find<ui::Edit>("edtCodBarBradesco");
  e->SetFocus();
  e->SetText(codigo);
  int k = Qt::Key_Return;
  e->OnKeyDown(e, k, 0);
  e->SetText(outro);
  dlg.B_Grava->Click();
  messages->VerifyDone();
  EXPECT_EQ(Texto("SELECT CODIGO_BANCO || '|' || TO_CHAR(VALOR_DOCUMENTO, 'FM9999990.00') || '|' || CAMPO_LIVRE"
                  " FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                  {{"t", titulo}}),
            "237|456.78|2202345678990068234568000");
  dlg.Close();
}

// The slip's bank of a bill sub-page: a code of another bank is refused naming both (it would be cut by
// the other bank's pieces), and the bank typed there drops the agency and account the row held for
// the favoured party's former bank.
TEST_F(ModalidadeCodigoBarras, TheSlipsBankMustBeTheCodesAndTakesTheFormerBanksAccountAway) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(1);
  dlg.NovoCodBanco = 1;
  CM("CODIGO_AGENCIA_FORNECEDOR").SetAsString("3021");
  CM("CONTA_CORRENTE_FORNECEDOR").SetAsString("88120");
  SaiBanco(dlg, 341);
  EXPECT_EQ(T("CODIGO_AGENCIA_FORNECEDOR") + "|" + T("CONTA_CORRENTE_FORNECEDOR"), "<null>|<null>");
  CM("CAMPO_LIVRE").SetAsString("ANTES");
  messages->ExpectDlg("Atenção! O código de barras é de um boleto do banco 237 e o banco do boleto informado é 341!\n"
                      "Informe o banco 237 no boleto ou verifique o código de barras.",
                      ui::mtError, ui::mbOK);
  EXPECT_THROW(Enter(dlg, codigo), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(T("CAMPO_LIVRE"), "ANTES");
  SaiBanco(dlg, 237);
  Enter(dlg, codigo);
  EXPECT_EQ(T("CAMPO_LIVRE"), "1101234567880057123457000");
  // The same bank typed again keeps what the row holds.
  CM("CODIGO_AGENCIA_FORNECEDOR").SetAsString("0012");
  SaiBanco(dlg, 237);
  EXPECT_EQ(T("CODIGO_AGENCIA_FORNECEDOR"), "0012");
}

}  // namespace
}  // namespace titulo_pagar_teste
