// The two XML import screens over their model: the opening the intake pages drive (values handed to
// the model, the emitter and recipient handed back), the layout of each generation, the controls
// that follow the species, and "&Importar", which runs the save's checks and writes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ImportacaoXmlCargaFixture.h"
#include "platform/db/FormatFloat.h"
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

// The supplier's side of the document's items, as the category step posts them once the entry date
// and category are given (the step itself is not in this version): the pictures show the grid filled.
template <class Det>
void ItensDoDocumento(ImportacaoXml& m, const Det& det) {
  db::MemTable& t = m.RxMemoryData;
  for (int i = 0; i < det->Get_Count(); ++i) {
    auto p = det->Get_Item(i)->Get_Prod();
    double qtde = 0, unitario = 0, valor = 0;
    db::TryStrToFloat(p->Get_QCom(), qtde);
    db::TryStrToFloat(p->Get_VUnCom(), unitario);
    db::TryStrToFloat(p->Get_VProd(), valor);
    t.Append();
    ImportacaoXml::PoeTexto(t.FieldByName("ProdutoDe"), p->Get_CProd());
    ImportacaoXml::PoeTexto(t.FieldByName("ProdutoDescricao"), p->Get_XProd());
    t.FieldByName("UnidadeMedida").SetAsString(p->Get_UCom());
    t.FieldByName("CfopDe").SetAsString(p->Get_CFOP());
    t.FieldByName("ProdutoQtde").SetAsFloat(qtde);
    t.FieldByName("ProdutoUnitario").SetAsFloat(unitario);
    t.FieldByName("ProdutoValor").SetAsFloat(valor);
    t.FieldByName("ProdutoValorLiquido").SetAsFloat(valor);
    t.Post();
  }
}

std::string DocumentoV2(const std::string& nome) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/v2/" + nome, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ImportacaoXmlTela : public carga::ImportacaoXmlCargaFixture {};

TEST_F(ImportacaoXmlTela, TheNfe400ScreenOpensLoadedFromTheIntakesValuesAndCannotSaveYet) {
  auto abertura = compras::AbreImportacaoXmlV3(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->UfEmpresa = "MS";
  abertura->nChaveAcesso = "50260337370370000137550010000063711123456789";
  abertura->CarregaXML(Arquivo("nfe400.xml"));
  abertura->ExecutaWS("NFE");
  EXPECT_EQ(abertura->CNPJEmitente, "37370370000137");
  EXPECT_EQ(abertura->CNPJDestinatario, "11222333000181");
  abertura->codigo_fornecedor = 370;
  abertura->nEspecie = "NFE";
  int vistas = 0;
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) -> int {
    ++vistas;
    auto& f = dynamic_cast<TelaImportacaoXml&>(form);
    EXPECT_EQ(f.Caption(), "Importação de XML CTe 3.00 e NFe 4.00");
    // The intake's values reached the model before it was read and shown; the show loaded it.
    EXPECT_EQ(f.modelo.CodigoEmpresa, 1);
    EXPECT_EQ(f.modelo.UfEmpresa, "MS");
    EXPECT_EQ(f.modelo.nChaveAcesso, "50260337370370000137550010000063711123456789");
    EXPECT_EQ(f.modelo.codigo_fornecedor, 370);
    EXPECT_EQ(f.modelo.TipoDocumentoXML, "NFe");
    EXPECT_EQ(f.L_Documento->Caption(), "6371");
    EXPECT_EQ(f.L_Remetente->Caption(), "Embalagens Pantanal Ltda");
    EXPECT_EQ(f.edt_DataEmi->Text(), f.modelo.DataEmissao);
    EXPECT_EQ(f.edt_DataEmi->Enabled(), f.modelo.edt_DataEmi_Enabled);
    EXPECT_EQ(f.modelo.RxMTitulos.RecordCount(), 3);
    EXPECT_EQ(f.B_Grava->Caption(), "&Importar");
    EXPECT_FALSE(f.B_Novo->Visible());
    EXPECT_TRUE(f.btnPreview->Visible());
    EXPECT_FALSE(f.grpDocReferenciados->Visible());
    EXPECT_FALSE(f.pTituloPagar->Visible());
    EXPECT_TRUE(f.lbPreenchimento->Visible());
    EXPECT_FALSE(f.pnTopoDireito->Visible());
    EXPECT_FALSE(f.pnlGerandoNota->Visible());
    EXPECT_EQ(f.Memo_OrdemCompra, nullptr);
    EXPECT_EQ(f.cxGrid1DBBandedTableView1->Bands().size(), 7u);
    for (const char* campo : {"VALOR_ICMS_ST_RETIDO", "NotaRemessa", "QtdeCxPc", "ReducaoIcms"})
      EXPECT_TRUE(f.cxGrid1DBBandedTableView1->ColumnByFieldName(campo)) << campo;
    EXPECT_TRUE(f.cxGrid2->ColumnByFieldName("AdiantamentoDescricao"));
    EXPECT_TRUE(f.cxGrid3->ColumnByFieldName("tipo_doc"));
    ItensDoDocumento(f.modelo, f.modelo.DocXML->Get_NFe()->Get_InfNFe()->Get_Det());
    EXPECT_EQ(f.cxGrid1DBBandedTableView1->FooterTextOfColumn(
                  f.cxGrid1DBBandedTableView1->ColumnByFieldName("ProdutoValorLiquido")),
              "1.500,00");
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 780);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo").empty());
    // The save's checks answer first: no entry date has been given yet.
    messages->Expect({ui::MessageKind::MessageBox, "Operação não realizada! Data Entrada deve ser informada"});
    f.B_Grava->Click();
    EXPECT_EQ(messages->Pending(), 0u);
    // Leaving with items the test wrote asks first; the clerk leaves.
    messages->ExpectDlg(TelaImportacaoXml::kSairSemImportar, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
    return ui::mrCancel;
  });
  abertura->ShowModal();
  EXPECT_EQ(vistas, 1);
  abertura.reset();  // releases the screen
  // Nothing was written.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 370"), 0);
}

TEST_F(ImportacaoXmlTela, TheNfe310ScreenHasItsOwnLayoutAndOpensLoaded) {
  auto abertura = compras::AbreImportacaoXmlV2(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->CarregaXML(DocumentoV2("nfe310.xml"));
  abertura->ExecutaWS("NFE");
  EXPECT_EQ(abertura->CNPJEmitente, "04252011000110");
  abertura->codigo_fornecedor = 10;
  abertura->nEspecie = "NFE";
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", [&](ui::Form& form) -> int {
    auto& f = dynamic_cast<TelaImportacaoXml&>(form);
    EXPECT_EQ(f.Caption(), "Importação de XML CTe 2.00 e NFe 3.10");
    EXPECT_TRUE(f.modelo.DocXML310);
    EXPECT_FALSE(f.modelo.DocXML);
    EXPECT_EQ(f.modelo.TipoDocumentoXML, "NFe");
    EXPECT_EQ(f.L_Remetente->Caption(), f.modelo.RazaoSocial);
    EXPECT_FALSE(f.L_Documento->Caption().empty());
    EXPECT_EQ(f.pnTopoDireito, nullptr);
    if (!f.Memo_OrdemCompra) {
      ADD_FAILURE() << "no order memo";
      return ui::mrCancel;
    }
    EXPECT_TRUE(f.B_OrdemCompra->Visible());
    const auto& bandas = f.cxGrid1DBBandedTableView1->Bands();
    EXPECT_EQ(bandas.size(), 6u);
    if (bandas.size() == 6) { EXPECT_EQ(bandas[4].Caption, "IPI"); }
    for (const char* ausente : {"NotaRemessa", "QtdeCxPc", "ReducaoIcms", "FORMATO_ICMS_ST_RETIDO"})
      EXPECT_FALSE(f.cxGrid1DBBandedTableView1->ColumnByFieldName(ausente)) << ausente;
    EXPECT_FALSE(f.cxGrid2->ColumnByFieldName("AdiantamentoDescricao"));
    EXPECT_FALSE(f.cxGrid3->ColumnByFieldName("tipo_doc"));
    ItensDoDocumento(f.modelo, f.modelo.DocXML310->Get_NFe()->Get_InfNFe()->Get_Det());
    f.Memo_OrdemCompra->AddLine("2026/15");
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 780);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo").empty());
    // The typed orders reach the model when the clerk saves; without an entry date the save stops.
    messages->ExpectBox(f.modelo.nNF + " - Operação não realizada! Data Entrada deve ser informada",
                        ".:: Informação ::.");
    f.B_Grava->Click();
    EXPECT_EQ(f.modelo.Memo_OrdemCompra, (std::vector<std::string>{"2026/15"}));
    // Leaving with items the test wrote asks first; the clerk leaves.
    messages->ExpectDlg(TelaImportacaoXml::kSairSemImportar, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
    return ui::mrCancel;
  });
  abertura->ShowModal();
}

// A CT-e: the related documents and the title buttons show, "&DANFE" does not; the notices of
// documents not found stay hidden after the show whatever the load left.
TEST_F(ImportacaoXmlTela, ACteShowsItsRelatedDocumentsAndTitleButtons) {
  auto abertura = compras::AbreImportacaoXmlV3(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->CarregaXML(Arquivo("cte300.xml"));
  abertura->ExecutaWS("CTE");
  abertura->nEspecie = "CTE";
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) -> int {
    auto& f = dynamic_cast<TelaImportacaoXml&>(form);
    EXPECT_EQ(f.modelo.TipoDocumentoXML, "CTe");
    EXPECT_FALSE(f.btnPreview->Visible());
    EXPECT_TRUE(f.grpDocReferenciados->Visible());
    EXPECT_TRUE(f.pTituloPagar->Visible());
    EXPECT_FALSE(f.pnlDocRefNaoEncontrado->Visible());
    EXPECT_FALSE(f.pnlDocRefNaoEncontradoSaida->Visible());
    EXPECT_GT(f.modelo.RxMemoryDocRelacionados.RecordCount(), 0);
    EXPECT_EQ(f.modelo.vCategoriaServico, 0);
    // "Inclui Titulo" and "Exclui Titulo" work on the titles table.
    const int antes = f.modelo.RxMTitulos.RecordCount();
    f.sbInserirTitulo->Click();  // a posted row of the issuer, of value 0
    EXPECT_EQ(f.modelo.RxMTitulos.State(), db::DataSetState::Browse);
    EXPECT_EQ(f.modelo.RxMTitulos.FieldByName("Fornecedor").AsInteger(), 370);
    EXPECT_EQ(f.modelo.RxMTitulos.FieldByName("Valor").AsFloat(), 0);
    EXPECT_EQ(f.modelo.RxMTitulos.RecordCount(), antes + 1);
    EXPECT_EQ(f.modelo.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Embalagens Pantanal Ltda");
    f.sbExcluirTitulo->Click();
    EXPECT_EQ(f.modelo.RxMTitulos.RecordCount(), antes);
    return ui::mrCancel;
  });
  abertura->ShowModal();
}

// While the automatic entry-tax rules apply, the CFOP and tax-code buttons stop before any lookup
// and leave the row as it was; without them the lookup opens.
TEST_F(ImportacaoXmlTela, TheTaxCodeButtonsOpenNoLookupWhileTheAutomaticRulesApply) {
  auto abertura = compras::AbreImportacaoXmlV3(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->CarregaXML(Arquivo("nfe400.xml"));
  abertura->ExecutaWS("NFE");
  abertura->nEspecie = "NFE";
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) -> int {
    auto& f = dynamic_cast<TelaImportacaoXml&>(form);
    ItensDoDocumento(f.modelo, f.modelo.DocXML->Get_NFe()->Get_InfNFe()->Get_Det());
    f.modelo.RxMemoryData.First();
    int pesquisas = 0;
    dialogs->On("TF_PesquisaGlobal5", [&](ui::Form&) {
      ++pesquisas;
      return ui::mrCancel;
    });
    for (const char* campo : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}) {
      ui::GridColumn* c = f.cxGrid1DBBandedTableView1->ColumnByFieldName(campo);
      EXPECT_NE(c, nullptr) << campo;
      if (!c) continue;
      f.modelo.vImpostoEntradaAutomatico = true;
      EXPECT_THROW(c->OnButtonClick(c), ui::EAbort) << campo;
      EXPECT_EQ(pesquisas, 0) << campo;
      EXPECT_EQ(f.modelo.RxMemoryData.State(), db::DataSetState::Browse) << campo;
      f.modelo.vImpostoEntradaAutomatico = false;
      c->OnButtonClick(c);
      EXPECT_EQ(pesquisas, 1) << campo;
      pesquisas = 0;
    }
    // Leaving with items the test wrote asks first; the clerk leaves.
    messages->ExpectDlg(TelaImportacaoXml::kSairSemImportar, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
    return ui::mrCancel;
  });
  abertura->ShowModal();
}

// The clerk's items are not lost on a stray Esc or close: leaving with rows written after the
// screen was shown asks first, "Não" keeps the screen, "Sim" leaves; a screen left untouched and
// the close after the save ask nothing.
TEST_F(ImportacaoXmlTela, LeavingWithTheClerksItemsAsksFirst) {
  auto abertura = compras::AbreImportacaoXmlV3(app.get());
  abertura->CodigoEmpresa = 1;
  abertura->CarregaXML(Arquivo("nfe400.xml"));
  abertura->ExecutaWS("NFE");
  abertura->nEspecie = "NFE";
  int rodadas = 0;
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) -> int {
    auto& f = dynamic_cast<TelaImportacaoXml&>(form);
    if (++rodadas == 1) {
      db::MemTable& itens = f.modelo.RxMemoryData;
      if (itens.IsEmpty()) ItensDoDocumento(f.modelo, f.modelo.DocXML->Get_NFe()->Get_InfNFe()->Get_Det());
      itens.First();
      itens.Edit();  // a row the clerk edited and left
      itens.Post();
      messages->ExpectDlg(TelaImportacaoXml::kSairSemImportar, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
    } else {
      EXPECT_TRUE(f.isVisible()) << "\"Não\" keeps the screen";
      messages->ExpectDlg(TelaImportacaoXml::kSairSemImportar, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
    }
    return ui::mrCancel;
  });
  abertura->ShowModal();
  messages->VerifyDone();
  EXPECT_EQ(rodadas, 2);

  // Untouched: no question.
  auto outra = compras::AbreImportacaoXmlV3(app.get());
  outra->CodigoEmpresa = 1;
  outra->CarregaXML(Arquivo("nfe400.xml"));
  outra->ExecutaWS("NFE");
  outra->nEspecie = "NFE";
  dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form&) -> int { return ui::mrCancel; });
  outra->ShowModal();
  messages->VerifyDone();
}

}  // namespace
}  // namespace nota_entrada_teste
