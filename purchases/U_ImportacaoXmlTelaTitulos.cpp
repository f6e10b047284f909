// The payable titles on the import screens: the insert and delete buttons and the grid's menu, the
// supplier lookup, the colours and edit refusal of advance rows, the related-document marks.
#include <QColor>
#include <QTimer>

#include "foundation/BaseFormParts.h"
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

namespace {

const QColor kTextoJanela(0, 0, 0);
const QColor kJanela(255, 255, 255);
const QColor kAzul(0, 0, 255);
const QColor kVermelho(255, 0, 0);

}  // namespace

void TelaImportacaoXml::LigaTitulos() {
  const bool v3 = modelo.GeracaoTela() == ImportacaoXml::Geracao::V3;
  const auto insere = [this, v3](ui::Component*) {
    if (modelo.TipoDocumentoXML != "CTe") return;
    modelo.InsereTitulo();
    // On the 4.00 screen the clerk goes on in the new row's supplier.
    if (v3) {
      cxGrid2->SetFocus();
      if (ui::GridColumn* c = cxGrid2->ColumnByFieldName("Fornecedor")) cxGrid2->SetFocusedColumnIndex(c->Index());
    }
  };
  const auto exclui = [this](ui::Component*) { modelo.ExcluiTitulo(); };
  sbInserirTitulo->OnClick = insere;
  sbExcluirTitulo->OnClick = exclui;

  PopupTitulos = new ui::PopupMenu(this, "PopupTitulos");
  AdicionaTitulo1 = AddMenuItem(*this, PopupTitulos, "AdicionaTitulo1", "&Adiciona", "Ins");
  ExcluiTitulo1 = AddMenuItem(*this, PopupTitulos, "ExcluiTitulo1", "&Exclui", "Ctrl+Del");
  ModificaTitulo1 = AddMenuItem(*this, PopupTitulos, "ModificaTitulo1", "&Modifica");
  ModificaTitulo1->Visible = false;
  AdicionaTitulo1->OnClick = insere;
  ExcluiTitulo1->OnClick = exclui;
  cxGrid2->SetPopupMenu(PopupTitulos);

  if (ui::GridColumn* c = cxGrid2->ColumnByFieldName("Fornecedor")) {
    c->HasButton = true;
    c->OnButtonClick = [this](ui::GridColumn*) { modelo.PesquisaFornecedorTitulo(); };
  }
  cxGrid2->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) {
    if (key == Qt::Key_F3 && c && c->FieldName() == "Fornecedor") {
      key = 0;
      modelo.PesquisaFornecedorTitulo();
    }
  };
  if (!v3) return;

  // Advance rows are drawn blue and never open an editor; the focused row has no highlight.
  cxGrid2->OnEditing = [this](ui::GridView*, ui::GridColumn*, bool& allow) {
    if (!modelo.TituloEditavel()) allow = false;
  };
  cxGrid2->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& c) {
    c.FontColor = kTextoJanela;
    if (c.Focused) c.Background = kJanela;
    const db::Value adiantamento = c.Record.Value("Adiantamento");
    if (!adiantamento.IsNull() && adiantamento.AsInteger() == 1) c.FontColor = kAzul;
  };

  // The related documents of a CT-e: red or blue by their situation, with the notice they call for.
  cxGrid3->OnCustomDrawCell = [this](ui::GridView*, ui::CellDrawInfo& c) {
    const db::Value nao = c.Record.Value("NotaNaoEncontrada");
    const ImportacaoXml::MarcaDocumento marca = modelo.MarcaDocumentoRelacionado(
        nao.IsNull() ? 0 : static_cast<int>(nao.AsInteger()), c.Record.Value("tipo_doc").AsString(),
        c.Record.Value("situacao").AsString());
    if (marca == ImportacaoXml::MarcaDocumento::Nenhuma) return;
    c.FontColor = marca == ImportacaoXml::MarcaDocumento::Vermelha ? kVermelho : kAzul;
    // The notices change the layout: shown once the painting is over.
    QTimer::singleShot(0, pnlVencimentos->Widget(), [this] { MostraTitulos(); });
  };
}

void TelaImportacaoXml::MostraTitulos() {
  sbInserirTitulo->SetEnabled(modelo.sbInserirTitulo_Enabled);
  sbExcluirTitulo->SetEnabled(modelo.sbExcluirTitulo_Enabled);
  cxGrid2->SetEditable(modelo.TitulosAlteraveis);
  pnlDocRefNaoEncontrado->SetCaption(modelo.lbDocRefNaoEncontrado);
  if (modelo.pnlDocRefNaoEncontrado_Visible) pnlDocRefNaoEncontrado->SetVisible(true);
  if (modelo.pnlDocRefNaoEncontradoSaida_Visible) pnlDocRefNaoEncontradoSaida->SetVisible(true);
}

}  // namespace compras
