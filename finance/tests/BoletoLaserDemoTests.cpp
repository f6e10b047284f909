// Company 2 prints its slips on laser printers. The slips of its billed load list 62, stored
// by the demo's slip run, come out of the issued-invoice list's "&Boleto" → "Impressão a Laser"
// under the bank numbers stored, and a bar-code reader decodes the printed page to the stored
// digitable line.
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <filesystem>
#include <map>

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/slip/Titulo.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

class BoletoLaserDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    CriaNotaFaturadaDetalheImpressao() = [](ui::Component* o) {
      return ui::Form::Create<TF_Nota_Faturada_Detalhe_Impressao>(o);
    };
    slip::Titulo::DefinePastaSaida(QString::fromStdString(dir_.string()));
  }
  void TearDown() override {
    TF_Nota_Faturada_Detalhe_Impressao::ImprimeTitulo() = [](slip::Titulo& t) { t.Imprimir(); };
    slip::Titulo::DefinePastaSaida(QString());
    if (lista_) ui::Free(lista_);
    F_Nota_Faturada = nullptr;
    CriaNotaFaturadaDetalheImpressao() = nullptr;
    DemoSessionTest::TearDown();
  }
  // A shell command's exit status, its standard output in `saida`.
  static int Roda(const std::string& comando, std::string& saida) {
    saida.clear();
    FILE* p = popen((comando + " 2>/dev/null").c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) saida += buf;
    return pclose(p);
  }
  TF_Nota_Faturada* lista_ = nullptr;
};

}  // namespace

TEST_F(BoletoLaserDemo, TheLaserSlipsOfTheLoadListAreTheStoredOnesAndTheirBarCodesReadBackToTheStoredLines) {
  // The demo's slip run over the load list's open titles, as scripts/demo runs it.
  struct Guardado {
    std::string numero, linha;
  };
  std::map<int64_t, Guardado> guardados;
  {
    auto* f = app->CreateForm<TF_eDocImpressaoBoleto>();
    LimpaClausulaIn(10);
    db::Statement st = session_->Prepare("SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER "
                                         "WHERE SEQUENCIAL_ROMANEIO = 62 AND DATA_BAIXA IS NULL");
    while (st.Step()) InsereClausulaIn(10, TVariant::Int(st.Column(0).AsInteger()));
    st.Reset();
    f->Faturamento = 1;
    ASSERT_TRUE(f->GerarBoleto("M", "I", 0, std::floor(session_->SysDate()), "", false, false, false));
    ui::Free(f);
    db::Statement g = session_->Prepare("SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO_BANCO, LINHA_DIGITAVEL_BOLETO "
                                        "FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_ROMANEIO = 62");
    while (g.Step()) guardados[g.Column(0).AsInteger()] = {g.Column(1).AsString(), g.Column(2).AsString()};
  }
  ASSERT_EQ(guardados.size(), 2u);
  for (const auto& [t, g] : guardados) ASSERT_TRUE(slip::ValidaLinhaDigitavel(QString::fromStdString(g.linha))) << t;

  // "&Boleto" on the load list's invoice: company 2 offers the laser route only.
  struct Impresso {
    std::string nossoNumero, codigo, pdf;
  };
  std::vector<Impresso> impressos;
  TF_Nota_Faturada_Detalhe_Impressao::ImprimeTitulo() = [&](slip::Titulo& t) {
    Impresso i{t.NossoNumero.toStdString(), t.CodigoBarra().Codigo.toStdString(), {}};
    i.pdf = t.GerarPdf('X', "teste").toStdString();
    impressos.push_back(i);
  };
  lista_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = lista_;
  lista_->MostraRomaneio(62);
  lista_->DBGrid1->SelectAll();
  bool laser = false;
  dialogs->On("TF_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& f) {
    auto& d = dynamic_cast<TF_Nota_Faturada_Detalhe_Impressao&>(f);
    d.FormShow(&d);
    laser = d.B_ImpressaoLaser->Visible() && !d.b_imprime->Enabled();
    EXPECT_EQ(d.CurrencyEdit1->Value(), 1);
    d.B_ImpressaoLaserClick(nullptr);
    return ui::mrOk;
  });
  lista_->b_imprime_boletoClick(nullptr);
  EXPECT_TRUE(laser) << "company 2 prints laser slips";
  ASSERT_EQ(impressos.size(), guardados.size());

  std::map<std::string, std::string> codigosGuardados;  // bank number -> bar code of the stored line
  for (const auto& [t, g] : guardados)
    codigosGuardados[g.numero] =
        slip::CodigoBarrasDaLinha(slip::SomenteDigitos(QString::fromStdString(g.linha))).toStdString();
  for (const Impresso& i : impressos) {
    SCOPED_TRACE("nosso número " + i.nossoNumero);
    ASSERT_EQ(codigosGuardados.count(i.nossoNumero), 1u) << "printed under the number stored";
    EXPECT_EQ(i.codigo, codigosGuardados[i.nossoNumero]);
    // What a reader takes from the printed page.
    const std::string png = i.pdf + "-pagina";
    std::string saida;
    ASSERT_EQ(Roda("pdftoppm -r 300 -f 1 -l 1 -png -singlefile '" + i.pdf + "' '" + png + "'", saida), 0) << saida;
    ASSERT_EQ(Roda("zbarimg --quiet --raw -Sdisable -Si25.enable '" + png + ".png'", saida), 0) << saida;
    while (!saida.empty() && (saida.back() == '\n' || saida.back() == '\r')) saida.pop_back();
    EXPECT_EQ(saida, codigosGuardados[i.nossoNumero]);
  }
  // Nothing numbered again.
  for (const auto& [t, g] : guardados)
    EXPECT_EQ(session_->QueryValue("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                                   {{"t", t}})
                  .AsString(),
              g.numero);
}

// An account that prints through the direct-print component: the laser route hands it the
// account, the payee code as the bank formats it and the company as the e-mail's sender, one
// document per title under the stored bank number; without the image folder the run stops.
TEST_F(BoletoLaserDemo, AnAccountOfTheDirectPrintComponentGetsItsSettingsAndOneDocumentPerTitle) {
  session_->Execute("UPDATE TALVO_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
  session_->Execute("UPDATE TALVO_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\imagens'");
  session_->Execute("UPDATE TALVO_FIS.EMPRESA SET EMAIL_FINANCEIRO = 'cobranca@serraazul.com.br'");
  // A payee code typed with its punctuation: the component gets the digits the bank's formatting keeps.
  session_->Execute("UPDATE TALVO_FIN.BANCO SET CODIGO_EMPRESA_BANCO = '45.871' WHERE CODIGO_EMPRESA_BANCO IS NOT NULL");
  session_->Execute("UPDATE TALVO_FIN.CONTA_CORRENTE SET CODIGO_CEDENTE = '45.871' WHERE CODIGO_CEDENTE IS NOT NULL");
  std::vector<std::string> impressos;
  struct Restaura {
    std::function<void(slip::ContaCorrente&)> antes = TF_Nota_Faturada_Detalhe_Impressao::ImprimeContaCorrente();
    ~Restaura() { TF_Nota_Faturada_Detalhe_Impressao::ImprimeContaCorrente() = antes; }
  } restaura;
  TF_Nota_Faturada_Detalhe_Impressao::ImprimeContaCorrente() = [&](slip::ContaCorrente& c) {
    ASSERT_EQ(c.DocumentosCobranca.Itens.size(), 1u);
    const auto& d = c.DocumentosCobranca.Itens[0];
    impressos.push_back(d.NossoNumero.toStdString() + "|" + c.CodigoCedente.toStdString() + "|" +
                        c.PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Endereco.toStdString() + "|" +
                        c.PadroesBoleto.PadroesBoletoEmail.SMTP.Servidor.toStdString() + "|" +
                        c.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo.toStdString());
  };
  auto imprime = [&] {
    lista_ = app->CreateForm<TF_Nota_Faturada>();
    F_Nota_Faturada = lista_;
    lista_->MostraRomaneio(62);
    lista_->DBGrid1->SelectAll();
    dialogs->On("TF_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& f) {
      auto& d = dynamic_cast<TF_Nota_Faturada_Detalhe_Impressao&>(f);
      d.FormShow(&d);
      try {
        d.B_ImpressaoLaserClick(nullptr);
      } catch (const ui::EAbort&) {
      }
      return ui::mrOk;
    });
    lista_->b_imprime_boletoClick(nullptr);
    ui::Free(lista_);
    lista_ = nullptr;
  };
  imprime();
  // What the run numbered and stored, as the component must have been given it.
  db::Statement st = session_->Prepare(
      "SELECT T.NUMERO_TITULO_BANCO, TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO,"
      " CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN B.CODIGO_EMPRESA_BANCO || B.DIGITO_EMPRESA_BANCO"
      "      ELSE CC.CODIGO_CEDENTE || CC.DIGITO_CEDENTE END), E.EMAIL_FINANCEIRO"
      "  FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
      "  JOIN TALVO_FIN.CONTA_CORRENTE CC"
      "    ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)"
      "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
      " WHERE T.SEQUENCIAL_ROMANEIO = 62 AND T.DATA_BAIXA IS NULL");
  std::vector<std::string> esperados;
  while (st.Step())
    esperados.push_back(st.Column(0).AsString() + "|" + QString::fromStdString(st.Column(1).AsString()).trimmed().toStdString() +
                        "|" + st.Column(2).AsString() + "|localhost|C:\\imagens\\BannerCBX.gif");
  st.Reset();

  ASSERT_EQ(esperados.size(), 2u);
  std::sort(esperados.begin(), esperados.end());
  std::sort(impressos.begin(), impressos.end());
  EXPECT_EQ(impressos, esperados);

  // Under "METODO_C" the document ends without daily interest: no rate and no value.
  session_->Execute("UPDATE TALVO.CONFIG_TALVO SET CALCULO_MORA = 'METODO_C'");
  session_->Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET MORA_DIARIA = 0.33 WHERE SEQUENCIAL_ROMANEIO = 62");
  std::vector<std::string> juros;
  TF_Nota_Faturada_Detalhe_Impressao::ImprimeContaCorrente() = [&](slip::ContaCorrente& c) {
    const auto& d = c.DocumentosCobranca.Itens.at(0);
    juros.push_back(QString::number(d.PercentualJurosDiaAtraso, 'f', 2).toStdString() + "/" +
                    QString::number(d.ValorJurosDiaAtraso, 'f', 2).toStdString());
  };
  imprime();
  EXPECT_EQ(juros, (std::vector<std::string>{"0.00/0.00", "0.00/0.00"}));
  // Outside it the daily interest goes as a value.
  session_->Execute("UPDATE TALVO.CONFIG_TALVO SET CALCULO_MORA = 'METODO_A'");
  juros.clear();
  imprime();
  EXPECT_EQ(juros, (std::vector<std::string>{"0.00/0.33", "0.00/0.33"}));

  juros.clear();
  session_->Execute("UPDATE TALVO_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL");
  messages->ExpectDlg("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ", ui::mtError, ui::mbOK);
  imprime();
  messages->VerifyDone();
  EXPECT_TRUE(juros.empty()) << "nothing reaches the component";
}
