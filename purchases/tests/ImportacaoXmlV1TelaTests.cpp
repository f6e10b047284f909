// The legacy import screen "Importação de XML" (NF-e 2.00, CT-e 1.04) over its model: the layout of
// each species (tool bar, header, orders, titles, related documents, the item pages), the item grid's
// bands, editable columns, lookup buttons and yellow PARA columns, F3, one lookup per press, and the
// screen opened as the intake opens it: the supplier's NF-e 2.00 loaded and mapped by its learned
// pairs, the carrier's CT-e 1.04 with its related documents, an emitter not registered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "freight/MultiCTe.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoCTeAutomatica.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_Antigo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using Tela = compras::TF_Nota_Entrada_DE_PARA_Produtos;

// The column captions of a plain grid, in order.
std::string Legendas(ui::GridView* g) {
  std::string s;
  for (ui::GridColumn* c : g->Columns()) s += (s.empty() ? "" : "|") + c->Caption();
  return s;
}

class ImportacaoXmlV1Tela : public carga::ImportacaoXmlCargaFixture {
public:
  void TearDown() override {
    if (f) ui::Free(f);
    dialogs->Remove("TF_PesquisaGlobal5");
    ImportacaoXmlCargaFixture::TearDown();
  }

  // The screen of a species without its load, shown, with two item rows (the first current).
  Tela* Abre(const std::string& especie) {
    f = ui::Form::Create<Tela>(app.get());
    f->OnShow = nullptr;
    f->modelo.CodigoEmpresa = 1;
    f->modelo.codigo_fornecedor = 370;
    f->modelo.nEspecie = especie;
    f->modelo.TipoDocumentoXML = especie == "NFE" ? "NFe" : "CTe";
    db::MemTable& t = f->modelo.RxMemoryData;
    for (const char* produto : {"RAC-01", "RAC-02"}) {
      t.Append();
      t.FieldByName("ProdutoDe").SetAsString(produto);
      t.FieldByName("CfopDe").SetAsString("5102");
      t.Post();
    }
    t.First();
    f->MostraModelo();
    f->setWindowState(Qt::WindowNoState);
    f->resize(1280, 780);
    f->Show();
    ui::Application::ProcessMessages();
    return f;
  }

  // Every lookup dialog is cancelled and counted.
  void ContaPesquisas() {
    dialogs->On("TF_PesquisaGlobal5", [this](ui::Form&) {
      ++pesquisas;
      return ui::mrCancel;
    });
  }

  Tela* f = nullptr;
  int pesquisas = 0;
};

TEST_F(ImportacaoXmlV1Tela, EachSpeciesShowsItsOwnPartsOfTheScreen) {
  struct Caso {
    const char* especie;
    bool nfe;
  } casos[] = {{"NFE", true}, {"CTE", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.especie);
    Abre(c.especie);
    EXPECT_EQ(f->Caption(), "Importação de XML");
    EXPECT_EQ(f->GetBorderStyle(), ui::BorderStyle::Sizeable);
    EXPECT_EQ(f->B_Grava->Caption(), "&Grava");
    EXPECT_TRUE(f->B_Grava->Visible());
    EXPECT_TRUE(f->B_Sair->Visible());
    EXPECT_EQ(f->B_Novo->Caption(), "&Imprimir Divergencias");
    EXPECT_FALSE(f->B_Novo->Visible());
    if (f->Novo1) { EXPECT_FALSE(f->Novo1->Visible); }
    // No cost distribution, no rules view, no fill-in notes on this screen.
    EXPECT_EQ(f->GBDistribuicao, nullptr);
    EXPECT_EQ(f->cxGrid5, nullptr);
    EXPECT_EQ(f->pnTopoDireito, nullptr);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->Visible());
    EXPECT_FALSE(f->lbPreenchimento->Visible());
    EXPECT_FALSE(f->lblAgruparQtde->Visible());

    // Header: the orders and "&DANFE" for an NF-e only.
    ASSERT_NE(f->Memo_OrdemCompra, nullptr);
    EXPECT_EQ(f->lblOrdemCompra->Visible(), c.nfe);
    EXPECT_EQ(f->Memo_OrdemCompra->Visible(), c.nfe);
    EXPECT_EQ(f->B_OrdemCompra->Visible(), c.nfe);
    EXPECT_EQ(f->B_LimpaOC->Visible(), c.nfe);
    EXPECT_EQ(f->B_LimpaOC->Hint(), "Limpar");
    EXPECT_EQ(f->btnPreview->Caption(), "&DANFE");
    EXPECT_EQ(f->btnPreview->Visible(), c.nfe);

    // Middle: the titles always, their buttons and the related documents for a CT-e.
    EXPECT_TRUE(f->grpTituloPagar->Visible());
    EXPECT_EQ(f->grpTituloPagar->Caption(), "Títulos a Pagar");
    EXPECT_EQ(f->pTituloPagar->Visible(), !c.nfe);
    EXPECT_EQ(f->sbInserirTitulo->Hint(), "Inclui Titulo");
    EXPECT_EQ(f->sbExcluirTitulo->Hint(), "Exclui Titulo");
    EXPECT_EQ(f->grpDocReferenciados->Visible(), !c.nfe);
    EXPECT_EQ(f->grpDocReferenciados->Caption(), "Documentos Referenciados");
    EXPECT_EQ(Legendas(f->cxGrid3), "Modelo|Nota|Data Emissão|Espécie|Série|Chave Acesso");
    EXPECT_EQ(Legendas(f->cxGrid2), "Fornecedor|Razão Social|Data Vencimento|Valor");
    EXPECT_TRUE(f->AdicionaTitulo1->Visible);
    EXPECT_TRUE(f->ExcluiTitulo1->Visible);
    EXPECT_FALSE(f->ModificaTitulo1->Visible);

    // The item pages: "Itens Nota" in front; "Itens Compra" for an NF-e; a CT-e's page is lower.
    ASSERT_NE(f->pgcItens, nullptr);
    ASSERT_EQ(f->pgcItens->PageCount(), 2);
    EXPECT_EQ(f->pgcItens->Page(0)->Caption(), "Itens Nota");
    EXPECT_EQ(f->pgcItens->Page(1)->Caption(), "Itens Compra");
    EXPECT_TRUE(f->tsItensNota->TabVisible());
    EXPECT_EQ(f->tsItensCompra->TabVisible(), c.nfe);
    EXPECT_EQ(f->pgcItens->ActivePage(), f->tsItensNota);
    EXPECT_EQ(f->pgcItens->Height(), c.nfe ? 347 : 135);
    EXPECT_EQ(Legendas(f->cxGridItensCompra),
              "Ordem Compra|Código Material|Descrição|Qtde Compra|Unidade|Valor Unitário|Valor Total");
    ui::Free(f);
    f = nullptr;
  }
}

TEST_F(ImportacaoXmlV1Tela, TheItemGridEditsOnlyTheFirmsSideAndShowsItInYellow) {
  Abre("NFE");
  ui::GridBandedTableView* g = f->cxGrid1DBBandedTableView1;
  EXPECT_EQ(Bandas(g),
            "Itens: Código|Descrição|Qtde|Und|Unitário|Valor; "
            "Material: Código|Descrição|Und|Fator|Quantidade|Ap.D|Almox; "
            "CFOP: DE|PARA; ICMS: DE|PARA; IPI: DE|PARA; PIS/COFINS: DE|PARA");
  EXPECT_EQ(Campos(g, [](const ui::GridColumn* c) { return !c->ReadOnly(); }),
            (std::set<std::string>{"UnidadeMedida", "ProdutoPara", "UnidadeMaterial", "FatorConversao",
                                   "CodigoAlmoxarifado", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}));
  EXPECT_EQ(Campos(g, [](const ui::GridColumn* c) { return c->HasButton && static_cast<bool>(c->OnButtonClick); }),
            (std::set<std::string>{"ProdutoPara", "UnidadeMaterial", "CodigoAlmoxarifado", "CfopPara", "IcmsPara",
                                   "IpiPara", "CofinsPara"}));
  EXPECT_TRUE(g->EnterMovesToNextCell);
  // The PARA code columns on light yellow (a row that is not the current one); the others as the
  // grid draws them.
  const QColor amarelo(255, 255, 225);
  std::set<std::string> amarelas;
  for (ui::GridColumn* c : g->Columns())
    if (g->DrawInfo(1, c->Index()).Background == amarelo) amarelas.insert(c->FieldName());
  EXPECT_EQ(amarelas, (std::set<std::string>{"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}));
}

// F3 in a cell's editor opens one lookup per press: on an NF-e in every column with a button, on a
// CT-e only in the five PARA code columns; never in "Fator".
TEST_F(ImportacaoXmlV1Tela, F3OpensOneLookupPerPress) {
  ContaPesquisas();
  const struct Caso {
    const char* especie;
    const char* campo;
    int pesquisas;
  } casos[] = {
      {"NFE", "CfopPara", 1},           {"NFE", "IcmsPara", 1},        {"NFE", "CodigoAlmoxarifado", 1},
      {"NFE", "FatorConversao", 0},     {"NFE", "UnidadeMedida", 0},   {"CTE", "CfopPara", 1},
      {"CTE", "CofinsPara", 1},         {"CTE", "CodigoAlmoxarifado", 0}, {"CTE", "FatorConversao", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.especie) + " " + c.campo);
    if (!f || f->modelo.nEspecie != c.especie) {
      if (f) ui::Free(f);
      Abre(c.especie);
    }
    ui::GridBandedTableView* g = f->cxGrid1DBBandedTableView1;
    const int antes = pesquisas;
    g->SetFocusedColumnIndex(g->ColumnByFieldName(c.campo)->Index());
    g->Table()->setFocus();
    EXPECT_TRUE(g->EditFocusedCell());
    auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
    EXPECT_NE(editor, nullptr);
    if (editor) Tecla(editor, Qt::Key_F3);
    ui::Application::ProcessMessages();
    if (auto* e = qobject_cast<QLineEdit*>(g->Table()->focusWidget())) Tecla(e, Qt::Key_Escape);
    ui::Application::ProcessMessages();
    EXPECT_EQ(pesquisas - antes, c.pesquisas);
  }
}

// Supplier 10's NF-e 2.00 (xml/v1/nfe200.xml) and carrier 40's CT-e 1.04 (xml/v1/cte104.xml) for
// company 1 (the rows' keys above what the sequences give the pairs a save learns): RAC-01 learned as material 7001 and the CFOP and tax pairs of category 1 "Compra de
// insumos"; RAC-02 has no learned material.
class ImportacaoXmlV1TelaAberta : public ImportacaoXmlV1Tela {
public:
  void SetUp() override {
    ImportacaoXmlV1Tela::SetUp();
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) VALUES"
        " (140, 'Transportes Serra Azul Ltda', '33444555000199', 'MS', 1)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO) VALUES"
        " (40, 140, '33444555000199', 'Transportes Serra Azul Ltda', 'MS', 'A')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Central', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, SITUACAO, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO,"
        " APLICACAO_DIRETA) VALUES (7001, 'Ração 40 kg', 'D', 'SC', 30, 0)");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (901, 7001, 'SC', 40)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR) VALUES (901, 10, 7001, 'RAC-01')");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO)"
        " VALUES ('1101', 'Compra para industrialização', 'DE', 'E')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (901, 1, '5101', '1101')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE,"
        " CODIGO_ST_PARA) VALUES (901, 1, '000', '000'), (902, 1, '020', '020')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (901, 1, '050', '00'), (902, 1, '049', '03')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (901, 1, '01', '50'), (902, 1, '02', '51'),"
        " (903, 1, '07', '70')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO)"
        " VALUES ('000', 'Tributada integralmente', 1), ('020', 'Com redução de base', 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO)"
        " VALUES ('00', 'Entrada com crédito', 'E', 1), ('03', 'Entrada não tributada', 'E', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'Crédito vinculado', 'E', 1), ('51', 'Crédito não tributado', 'E', 1),"
        " ('70', 'Aquisição sem crédito', 'E', 2)");
  }

  // The screen opened as the intake opens it, the handler run while it is shown.
  void Abre(const std::string& especie, const std::string& xml, double fornecedor,
            const std::function<void(Tela&)>& mostrada) {
    auto abertura = compras::AbreImportacaoXmlV1(app.get());
    abertura->CodigoEmpresa = 1;
    abertura->nEspecie = especie;
    abertura->nChaveAcesso = especie == "NFE" ? "50130904252011000110550010000012011000012013" : "";
    abertura->CarregaXML(xml);
    abertura->ExecutaWS(especie);
    abertura->codigo_fornecedor = fornecedor;
    int vistas = 0;
    dialogs->On("TF_Nota_Entrada_DE_PARA_Produtos", [&](ui::Form& form) -> int {
      ++vistas;
      mostrada(dynamic_cast<Tela&>(form));
      return ui::mrCancel;
    });
    abertura->ShowModal();
    dialogs->Remove("TF_Nota_Entrada_DE_PARA_Produtos");
    EXPECT_EQ(vistas, 1);
  }

  static void Foto(Tela& t, const std::string& nome) {
    t.setWindowState(Qt::WindowNoState);
    t.resize(1280, 780);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&t, nome).empty());
  }
};

TEST_F(ImportacaoXmlV1TelaAberta, TheSuppliersNFe200OpensLoadedAndItsCategoryMapsTheItems) {
  auto abertura = compras::AbreImportacaoXmlV1(app.get());
  abertura->CarregaXML(DocumentoXml("v1/nfe200.xml"));
  abertura->ExecutaWS("NFE");
  EXPECT_EQ(abertura->CNPJEmitente, "04252011000110");
  EXPECT_EQ(abertura->CNPJDestinatario, "11222333000181");
  abertura.reset();

  Abre("NFE", DocumentoXml("v1/nfe200.xml"), 10, [&](Tela& t) {
    EXPECT_EQ(t.modelo.TipoDocumentoXML, "NFe");
    EXPECT_TRUE(t.modelo.DocXML200);
    EXPECT_TRUE(t.modelo.Confere);
    EXPECT_EQ(t.modelo.CodigoEmpresa, 1);
    EXPECT_EQ(t.L_Documento->Caption(), "1201");
    EXPECT_EQ(t.L_Remetente->Caption(), "Agropecuária Boa Vista");
    EXPECT_EQ(t.L_Valor->Caption(), "5.328,00");
    EXPECT_EQ(t.edt_DataEmi->Text(), "05/09/2013");  // from dEmi, the only date of the layout
    EXPECT_FALSE(t.edt_DataEmi->Enabled());
    EXPECT_EQ(t.modelo.RxMTitulos.RecordCount(), 2);
    EXPECT_TRUE(t.btnPreview->Visible());
    EXPECT_TRUE(t.tsItensCompra->TabVisible());
    EXPECT_FALSE(t.grpDocReferenciados->Visible());
    EXPECT_EQ(t.modelo.RxMemoryData.RecordCount(), 0);  // the items come with the category

    // The clerk gives the entry date and the category and leaves the edit: the items are mapped.
    t.edt_Data->SetText("06/09/2013");
    t.edt_CategoriaEntrada->SetValue(1);
    t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
    EXPECT_EQ(t.lblCategoria->Caption(), "Compra de insumos");
    db::MemTable& itens = t.modelo.RxMemoryData;
    ASSERT_EQ(itens.RecordCount(), 2);
    itens.First();
    EXPECT_EQ(itens.FieldByName("ProdutoDe").AsString(), "RAC-01");
    EXPECT_EQ(itens.FieldByName("ProdutoPara").AsString(), "7001");
    EXPECT_EQ(itens.FieldByName("DescricaoProdutoPara").AsString(), "Ração 40 kg");
    EXPECT_EQ(itens.FieldByName("CfopPara").AsString(), "1101");
    EXPECT_EQ(itens.FieldByName("IcmsPara").AsString(), "000");
    EXPECT_EQ(itens.FieldByName("IpiPara").AsString(), "00");
    EXPECT_EQ(itens.FieldByName("CofinsPara").AsString(), "51");  // COFINS "02"
    itens.Next();
    EXPECT_EQ(itens.FieldByName("ProdutoDe").AsString(), "RAC-02");
    EXPECT_EQ(itens.FieldByName("ProdutoPara").AsString(), "");  // no learned material
    itens.First();
    EXPECT_EQ(t.cxGrid1DBBandedTableView1->ViewRowCount(), 2);
    Foto(t, "TF_Nota_Entrada_DE_PARA_Produtos");
    // The items the category mapped are the clerk's work: leaving asks first.
    messages->ExpectDlg(compras::TelaImportacaoXml::kSairSemImportar, ui::mtConfirmation, ui::mbYes | ui::mbNo,
                        ui::mrYes);
  });
}

TEST_F(ImportacaoXmlV1TelaAberta, TheCarriersCTe104ShowsItsRelatedDocumentsAndTitleButtons) {
  Abre("CTE", DocumentoXml("v1/cte104.xml"), 0, [&](Tela& t) {
    EXPECT_EQ(t.modelo.TipoDocumentoXML, "CTe");
    EXPECT_TRUE(t.modelo.DocXMLCTe104);
    EXPECT_EQ(t.L_Remetente->Caption(), "Transportes Serra Azul Ltda");  // found by its CNPJ
    EXPECT_EQ(t.L_Valor->Caption(), "1.000,00");
    EXPECT_TRUE(t.grpDocReferenciados->Visible());
    EXPECT_TRUE(t.pTituloPagar->Visible());
    EXPECT_FALSE(t.btnPreview->Visible());
    EXPECT_FALSE(t.Memo_OrdemCompra->Visible());
    EXPECT_FALSE(t.tsItensCompra->TabVisible());
    EXPECT_EQ(t.pgcItens->Height(), 135);
    EXPECT_EQ(t.modelo.RxMemoryDocRelacionados.RecordCount(), 2);  // the paper invoice and the NF-e
    EXPECT_EQ(t.cxGrid3->ViewRowCount(), 2);
    Foto(t, "TF_Nota_Entrada_DE_PARA_Produtos-cte");
  });
}

// "&Grava": a refusal leaves the screen open, the focus on the edit it names and nothing written; the
// save commits, tells the clerk and closes the screen.
TEST_F(ImportacaoXmlV1TelaAberta, GravaRefusesWithTheScreenOpenOrSavesAndCloses) {
  Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (30, 7001)");
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('SC', 'Saco')");
  const auto notas = [this] {
    return Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE ="
                 " '50130904252011000110550010000012011000012013'");
  };
  Abre("NFE", DocumentoXml("v1/nfe200.xml"), 10, [&](Tela& t) {
    t.edt_CategoriaEntrada->SetValue(1);
    t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
    ASSERT_EQ(t.modelo.RxMemoryData.RecordCount(), 2);
    t.modelo.RxMemoryData.Last();
    t.modelo.RxMemoryData.Delete();  // RAC-02, which no material maps
    t.show();
    ui::Application::ProcessMessages();

    messages->ExpectBox("Operação não realizada! Data Entrada deve ser informada", ".:: Informação ::.");
    t.B_Grava->Click();
    ui::Application::ProcessMessages();
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(t.edt_Data->Widget()));
    EXPECT_NE(t.GetModalResult(), ui::mrCancel);
    EXPECT_EQ(notas(), 0);

    t.edt_Data->SetText(db::FormatDateTime("dd/mm/yyyy", db::NowLocal()));
    messages->ExpectBox("Dados Importados com sucesso.", "Informação");
    t.B_Grava->Click();
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR"), 2);
    EXPECT_TRUE(t.GetModalResult() == ui::mrCancel || !t.Visible()) << "the screen closed";
  });
}

// The header's commands on an NF-e: "Ordem Compra" adds the chosen order to the memo and lists its
// items on "Itens Compra", a cancelled choice changes nothing, "Limpa OC" empties both; the hidden
// "&Imprimir Divergencias" previews the day's divergences.
TEST_F(ImportacaoXmlV1TelaAberta, TheOrderButtonsAndTheDivergenceReportWorkFromTheScreen) {
  Sql("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (1, 'Rações')");
  Sql("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (1, 1, 'Ração', 1)");
  Sql("UPDATE TALVO_MAT.MATERIAL SET CODIGO_FAMILIA = 1, CODIGO_GRUPO = 1 WHERE CODIGO_MATERIAL = 7001");
  Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
      " ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO, DATA_PREVISAO_ENTREGA, CODIGO_INDICE,"
      " VALOR_TOTAL, DIRETA) VALUES (10, 1, 10, :d, 2026, 10, '2026/10', 1, 'S', :d, 1, 415, 0)",
      {db::Param{"d", db::Value(std::floor(db::NowLocal()) - 5), true}});
  Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
      " APROVADO, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA, VALOR_TOTAL)"
      " VALUES (10, 10, 2026, 7001, 1, 10, 0, 41.5, 'SC', 415)");
  Abre("NFE", DocumentoXml("v1/nfe200.xml"), 10, [&](Tela& t) {
    t.edt_Data->SetText(db::FormatDateTime("dd/mm/yyyy", db::NowLocal()));
    bool escolhe = false;
    int pesquisas = 0;
    dialogs->On("TF_PesquisaGlobal", [&](ui::Form& f) {
      ++pesquisas;
      if (!escolhe) return ui::mrCancel;
      auto& p = static_cast<TF_PesquisaGlobal&>(f);
      EXPECT_TRUE(p.Query.Locate("Documento", db::Value("2026/10")));
      return ui::mrOk;
    });
    t.B_OrdemCompra->Click();
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(t.Memo_OrdemCompra->Lines(), std::vector<std::string>{});
    escolhe = true;
    t.B_OrdemCompra->Click();
    EXPECT_EQ(t.Memo_OrdemCompra->Lines(), std::vector<std::string>{"2026/10"});
    EXPECT_EQ(t.modelo.Memo_OrdemCompra, std::vector<std::string>{"2026/10"});
    EXPECT_EQ(t.cxGridItensCompra->ViewRowCount(), 1);
    t.B_LimpaOC->Click();
    EXPECT_EQ(t.Memo_OrdemCompra->Lines(), std::vector<std::string>{});
    EXPECT_EQ(t.cxGridItensCompra->ViewRowCount(), 0);
    dialogs->Remove("TF_PesquisaGlobal");

    int previews = 0;
    dialogs->On("TF_Preview", [&](ui::Form&) {
      ++previews;
      return ui::mrCancel;
    });
    t.B_Novo->Click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(t.modelo.ppRDivergencia.Paginas().QtePaginas(), 1);
    dialogs->Remove("TF_Preview");
  });
}

// Refuses every box: an unattended import must open none.
class NenhumaCaixa final : public ui::MessageService {
public:
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    ADD_FAILURE() << "box shown: " << r.text;
    return {};
  }
};

// The purchase list's unattended import of a CT-e 1.04 drives the legacy model as the screen would:
// loaded, both dates the CT-e's issue date, the category applied, saved, no box; a refusal is the
// caller's error.
TEST_F(ImportacaoXmlV1TelaAberta, AnUnattendedCTe104IsSavedOnItsIssueDateWithoutABox) {
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO)"
      " VALUES (6340, 'Frete sobre compras', 1, 0)");
  Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, SITUACAO, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO,"
      " APLICACAO_DIRETA) VALUES (7002, 'Frete sobre compras', 'D', 'UN', 30, 0)");
  Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (30, 7002)");
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')");
  Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
      " FATOR_CONVERSAO) VALUES (902, 7002, 'UN', 1)");
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO)"
      " VALUES ('1352', 'Aquisição de transporte', 'DE', 'E')");
  Sql("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (902, 6340, '5352', '1352')");
  for (const char* componente : {"FRETE PESO", "PEDAGIO"})
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,"
        " CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) SELECT COALESCE(MAX(ID_PARAMETRO_IMPORT_XML_CTE), 900) + 1,"
        " 6340, :c, 7002, 'UN', '000', 12, '03', 0, '70', 0, 0 FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE",
        {{"c", componente}});
  freight::DadosImportacaoCTe d;
  d.codigoEmpresa = 1;
  d.ufEmpresa = "MS";
  d.chaveAcesso = "50130933444555000199570010000004561000004568";
  d.xml = DocumentoXml("v1/cte104.xml");
  d.dataEmissao = db::EncodeDate(2013, 9, 6);
  d.dataEntrada = std::floor(db::NowLocal());  // another day: the legacy import enters on the issue date
  d.categoriaEntrada = "6340";
  {
    ui::ScopedMessageService caixas(std::make_shared<NenhumaCaixa>());
    auto importacao = compras::AbreImportacaoCTeAutomatica(module_.Database1);
    importacao->Le("V1", d.xml);
    importacao->Grava("V1", d);
  }
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
  const db::Params chave{{"k", d.chaveAcesso}};
  EXPECT_EQ(Valor("SELECT UPPER(ESPECIE) || ' ' || SEQUENCIAL_CATEGORIA_ENTRADA || ' ' || CODIGO_FORNECEDOR FROM"
                  " TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k",
                  chave)
                .AsString(),
            "CTE 6340 40");
  EXPECT_EQ(Valor("SELECT DATA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k", chave).AsFloat(),
            d.dataEmissao);
  EXPECT_EQ(Valor("SELECT DATA_EMISSAO FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k", chave).AsFloat(),
            d.dataEmissao);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA I JOIN TALVO_MAT.NOTA_ENTRADA N ON"
                  " N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = '" +
                  d.chaveAcesso + "'"),
            1);  // both components are material 7002

  // The same CT-e again: the refusal is the caller's error, no box, nothing more written.
  ui::ScopedMessageService caixas(std::make_shared<NenhumaCaixa>());
  auto importacao = compras::AbreImportacaoCTeAutomatica(module_.Database1);
  EXPECT_THROW(importacao->Grava("V1", d), std::exception);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" + d.chaveAcesso + "'"), 1);
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
}

// An emitter with no entity: the clerk is told, the show stops and the screen stays as loaded.
TEST_F(ImportacaoXmlV1TelaAberta, AnEmitterNotRegisteredStopsTheLoadAndTheScreenStays) {
  std::string xml = DocumentoXml("v1/cte104.xml");
  const std::string de = "<CNPJ>33444555000199</CNPJ>";
  const size_t p = xml.find(de);
  ASSERT_NE(p, std::string::npos);
  xml.replace(p, de.size(), "<CNPJ>99888777000166</CNPJ>");
  messages->ExpectBox("Entidade não cadastrada", "Importação XML");
  Abre("CTE", xml, 0, [&](Tela& t) {
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_FALSE(t.modelo.Confere);
    EXPECT_EQ(t.L_Remetente->Caption(), "");
    EXPECT_TRUE(t.grpDocReferenciados->Visible());  // laid out for its species
  });
}

}  // namespace
}  // namespace nota_entrada_teste
