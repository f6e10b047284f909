// The two XML import screens over their model: the opening the intake pages drive (values handed to
// the model, the emitter and recipient handed back), the layout of each generation, the controls
// that follow the species, and "&Importar", which says that saving is not available yet.
#include <gtest/gtest.h>

#include "NotaEntradaFixture.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using compras::TelaImportacaoXml;

const char* const kChave = "50270104252011000110550010000001231123456785";

std::string NfeFornecedor10(const char* versao) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\""
                     " versao=\"") +
         versao + "\"><NFe><infNFe versao=\"" + versao + "\" Id=\"NFe" + kChave +
         "\"><ide><mod>55</mod><serie>1</serie><nNF>123</nNF></ide><emit><CNPJ>04252011000110</CNPJ></emit>"
         "<dest><CNPJ>11222333000181</CNPJ></dest></infNFe></NFe></nfeProc>";
}

std::string CteFornecedor10() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
         "<CTe><infCte versao=\"3.00\" Id=\"CTe50270104252011000110570010000000451123456780\"><ide><nCT>45</nCT></ide>"
         "<emit><CNPJ>04252011000110</CNPJ></emit><dest><CNPJ>11222333000181</CNPJ></dest></infCte></CTe></cteProc>";
}

// What a load leaves on the screen's model, standing in until the loads run against the fixture's data.
void Carregado(ImportacaoXml& m, bool nfe) {
  const bool v3 = m.GeracaoTela() == ImportacaoXml::Geracao::V3;
  m.TipoDocumentoXML = nfe ? "NFe" : "CTe";
  m.L_Documento = nfe ? "123" : "45";
  m.L_Remetente = "Agropecuária Boa Vista";
  m.L_Valor = nfe ? "1.530,00" : "380,00";
  m.edt_DataEmi = "15/01/2027";
  m.lbPreenchimento_Visible = true;
  const double vencimento = db::EncodeDate(2027, 2, 14);
  if (nfe) {
    const struct {
      const char *de, *descricao, *und, *cfop, *icms;
      double qtde, unitario;
    } itens[] = {{"7001", "MILHO EM GRAO SACA 60KG", "SC", "5102", "000", 20, 60},
                 {"7002", "SAL MINERAL BOVINO 30KG", "SC", "5102", "060", 10, 33}};
    for (const auto& i : itens) {
      m.RxMemoryData.Append();
      m.RxMemoryData.FieldByName("ProdutoDe").SetAsString(i.de);
      m.RxMemoryData.FieldByName("ProdutoDescricao").SetAsString(i.descricao);
      m.RxMemoryData.FieldByName("UnidadeMedida").SetAsString(i.und);
      m.RxMemoryData.FieldByName("CfopDe").SetAsString(i.cfop);
      m.RxMemoryData.FieldByName("IcmsDe").SetAsString(i.icms);
      m.RxMemoryData.FieldByName("ProdutoQtde").SetAsFloat(i.qtde);
      m.RxMemoryData.FieldByName("ProdutoUnitario").SetAsFloat(i.unitario);
      m.RxMemoryData.FieldByName("ProdutoValor").SetAsFloat(i.qtde * i.unitario);
      m.RxMemoryData.FieldByName("ProdutoValorLiquido").SetAsFloat(i.qtde * i.unitario);
      m.RxMemoryData.Post();
    }
  } else {
    m.RxMemoryDocRelacionados.Append();
    m.RxMemoryDocRelacionados.FieldByName("chaveacesso").SetAsString(kChave);
    m.RxMemoryDocRelacionados.FieldByName("Nota").SetAsFloat(123);
    m.RxMemoryDocRelacionados.FieldByName("serie").SetAsString("001");
    m.RxMemoryDocRelacionados.FieldByName("Mod").SetAsString("55");
    m.RxMemoryDocRelacionados.FieldByName("especie").SetAsString("NFe");
    if (v3) {
      m.RxMemoryDocRelacionados.FieldByName("NotaNaoEncontrada").SetAsInteger(1);
      m.RxMemoryDocRelacionados.FieldByName("tipo_doc").SetAsString("Não Encon.");
    }
    m.RxMemoryDocRelacionados.Post();
  }
  const struct {
    const char* numero;
    double valor;
    int adiantamento;
  } titulos[] = {{"AD-77", 500, 1}, {"123/1", nfe ? 1030.0 : 380.0, 0}};
  for (const auto& t : titulos) {
    if (t.adiantamento && !v3) continue;
    m.RxMTitulos.Append();
    m.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(10);
    m.RxMTitulos.FieldByName("NumeroDuplicata").SetAsString(t.numero);
    m.RxMTitulos.FieldByName("Valor").SetAsFloat(t.valor);
    m.RxMTitulos.FieldByName("DataVencimento").SetAsDateTime(vencimento);
    if (v3) m.RxMTitulos.FieldByName("Adiantamento").SetAsInteger(t.adiantamento);
    m.RxMTitulos.Post();
  }
  m.AjustaPaineisEspecie();
}

class ImportacaoXmlTela : public NotaEntradaFixture {};

TEST_F(ImportacaoXmlTela, TheNfe400ScreenOpensLoadedFromTheIntakesValuesAndCannotSaveYet) {
  auto abertura = compras::AbreImportacaoXmlV3(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->UfEmpresa = "MS";
  abertura->nChaveAcesso = kChave;
  abertura->CarregaXML(NfeFornecedor10("4.00"));
  abertura->ExecutaWS("NFE");
  EXPECT_EQ(abertura->CNPJEmitente, "04252011000110");
  EXPECT_EQ(abertura->CNPJDestinatario, "11222333000181");
  abertura->codigo_fornecedor = 10;
  abertura->nEspecie = "NFE";
  int vistas = 0;
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) -> int {
    ++vistas;
    auto& f = dynamic_cast<TelaImportacaoXml&>(form);
    EXPECT_EQ(f.Caption(), "Importação de XML CTe 3.00 e NFe 4.00");
    EXPECT_EQ(f.modelo.CodigoEmpresa, 1);
    EXPECT_EQ(f.modelo.UfEmpresa, "MS");
    EXPECT_EQ(f.modelo.nChaveAcesso, kChave);
    EXPECT_EQ(f.modelo.nEspecie, "NFE");
    EXPECT_EQ(f.modelo.codigo_fornecedor, 10);
    EXPECT_TRUE(f.modelo.DocXML);
    EXPECT_EQ(f.B_Grava->Caption(), "&Importar");
    EXPECT_FALSE(f.B_Novo->Visible());
    f.modelo.EsvaziaTabelas();
    Carregado(f.modelo, true);
    f.MostraModelo();
    EXPECT_EQ(f.L_Remetente->Caption(), "Agropecuária Boa Vista");
    EXPECT_EQ(f.edt_DataEmi->Text(), "15/01/2027");
    EXPECT_TRUE(f.btnPreview->Visible());
    EXPECT_FALSE(f.grpDocReferenciados->Visible());
    EXPECT_FALSE(f.pTituloPagar->Visible());
    EXPECT_FALSE(f.gbOrdemCompra->Visible());
    EXPECT_FALSE(f.pnlGerandoNota->Visible());
    EXPECT_EQ(f.Memo_OrdemCompra, nullptr);
    EXPECT_EQ(f.cxGrid1DBBandedTableView1->Bands().size(), 7u);
    EXPECT_TRUE(f.cxGrid1DBBandedTableView1->ColumnByFieldName("VALOR_ICMS_ST_RETIDO"));
    EXPECT_TRUE(f.cxGrid1DBBandedTableView1->ColumnByFieldName("NotaRemessa"));
    EXPECT_TRUE(f.cxGrid2->ColumnByFieldName("AdiantamentoDescricao"));
    EXPECT_EQ(f.cxGrid1DBBandedTableView1->FooterTextOfColumn(
                  f.cxGrid1DBBandedTableView1->ColumnByFieldName("ProdutoValorLiquido")),
              "1.530,00");
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 780);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo").empty());
    messages->ExpectDlg(TextoFuncaoNaoDisponivel("&Importar"), ui::mtInformation, ui::mbOK);
    f.B_Grava->Click();
    EXPECT_EQ(messages->Pending(), 0u);
    // Nothing was written.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA"), 0);
    return ui::mrCancel;
  });
  abertura->ShowModal();
  EXPECT_EQ(vistas, 1);
  abertura.reset();  // releases the screen
}

TEST_F(ImportacaoXmlTela, TheNfe310ScreenHasItsOwnLayoutAndOpensLoaded) {
  auto abertura = compras::AbreImportacaoXmlV2(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->CarregaXML(NfeFornecedor10("3.10"));
  abertura->ExecutaWS("NFE");
  EXPECT_EQ(abertura->CNPJEmitente, "04252011000110");
  abertura->nEspecie = "NFE";
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", [&](ui::Form& form) -> int {
    auto& f = dynamic_cast<TelaImportacaoXml&>(form);
    EXPECT_EQ(f.Caption(), "Importação de XML CTe 2.00 e NFe 3.10");
    EXPECT_TRUE(f.modelo.DocXML310);
    EXPECT_FALSE(f.modelo.DocXML);
    f.modelo.EsvaziaTabelas();
    Carregado(f.modelo, true);
    f.modelo.Memo_OrdemCompra = {"2026/15"};
    f.MostraModelo();
    EXPECT_EQ(f.pnTopoDireito, nullptr);
    if (!f.Memo_OrdemCompra) {
      ADD_FAILURE() << "no order memo";
      return ui::mrCancel;
    }
    EXPECT_EQ(f.Memo_OrdemCompra->Lines(), (std::vector<std::string>{"2026/15"}));
    const auto& bandas = f.cxGrid1DBBandedTableView1->Bands();
    EXPECT_EQ(bandas.size(), 6u);
    if (bandas.size() == 6) EXPECT_EQ(bandas[4].Caption, "IPI");
    for (const char* ausente : {"NotaRemessa", "QtdeCxPc", "ReducaoIcms", "FORMATO_ICMS_ST_RETIDO"})
      EXPECT_FALSE(f.cxGrid1DBBandedTableView1->ColumnByFieldName(ausente)) << ausente;
    EXPECT_FALSE(f.cxGrid2->ColumnByFieldName("AdiantamentoDescricao"));
    EXPECT_FALSE(f.cxGrid3->ColumnByFieldName("tipo_doc"));
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 780);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo").empty());
    // The typed orders reach the model when the clerk saves.
    f.Memo_OrdemCompra->AddLine("2027/3");
    messages->ExpectDlg(TextoFuncaoNaoDisponivel("&Importar"), ui::mtInformation, ui::mbOK);
    f.B_Grava->Click();
    EXPECT_EQ(f.modelo.Memo_OrdemCompra, (std::vector<std::string>{"2026/15", "2027/3"}));
    return ui::mrCancel;
  });
  abertura->ShowModal();
}

TEST_F(ImportacaoXmlTela, TheControlsOfEachSpeciesFollowTheDocument) {
  for (bool v3 : {true, false}) {
    for (bool nfe : {true, false}) {
      SCOPED_TRACE(std::string(v3 ? "V3 " : "V2 ") + (nfe ? "NF-e" : "CT-e"));
      auto abertura = v3 ? compras::AbreImportacaoXmlV3(app.get()) : compras::AbreImportacaoXmlV2(app.get());
      auto& f = *static_cast<compras::AberturaImportacaoXml&>(*abertura).Tela();
      f.modelo.nEspecie = nfe ? "NFE" : "CTE";
      f.modelo.CarregaXML(nfe ? NfeFornecedor10(v3 ? "4.00" : "3.10") : CteFornecedor10());
      f.modelo.ExecutaWS(f.modelo.nEspecie);
      Carregado(f.modelo, nfe);
      f.MostraModelo();
      EXPECT_EQ(f.btnPreview->Visible(), nfe);
      EXPECT_EQ(f.grpDocReferenciados->Visible(), !nfe);
      EXPECT_EQ(f.pTituloPagar->Visible(), !nfe);
      EXPECT_TRUE(f.lbPreenchimento->Visible());
      EXPECT_EQ(f.modelo.RxMemoryDocRelacionados.RecordCount(), nfe ? 0 : 1);
      EXPECT_EQ(f.modelo.RxMTitulos.RecordCount(), v3 ? 2 : 1);
    }
  }
}

}  // namespace
}  // namespace nota_entrada_teste
