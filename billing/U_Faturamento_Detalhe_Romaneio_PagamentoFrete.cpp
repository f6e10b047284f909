// TF_Faturamento_Detalhe_Romaneio: the "Pagamento Frete" and "Vale Pedágio"
// tabs of the transport page, each row edited in its record dialog.
#include <memory>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_RomaneioPagamento.h"
#include "platform/ui/Events.h"

namespace {

// Owns a dialog through a plain function pointer as deleter, so it is released by ui::Free rather
// than by delete.
template <class T>
using Tela = std::unique_ptr<T, void (*)(T*)>;

// The dialog is freed when the returned pointer leaves scope, also when the dialog's work ends in
// an exception.
template <class T>
Tela<T> Cria(ui::Component* dono) {
  return Tela<T>(ui::Form::Create<T>(dono), [](T* f) { ui::Free(f); });
}

}  // namespace

// Sets up both tabs once: queries first, then bars and grids, then columns and click handlers. The
// click handlers come after the two aba calls because the buttons do not exist before them.
void TF_Faturamento_Detalhe_Romaneio::MontaPagamentoFrete() {
  // A function rather than a value, so the load list's number is read when it is asked for;
  // without the billing form it gives null.
  auto romaneio = [this] { return F_Faturamento ? Valor("SEQUENCIAL_ROMANEIO") : db::Value(); };
  MontaConsultaValePedagio(Q_CteValePedagio, Upd_CteValePedagio, romaneio);
  MontaConsultaPagamentoFrete(Q_PagamentoFrete, Upd_PagamentoFrete, romaneio);
  // Extends the handler that the query already has. The capture copies the old handler before the
  // assignment replaces it, so this must stay after MontaConsultaPagamentoFrete. The query must
  // not be opened before the buttons below are created, since the handler uses them.
  Q_PagamentoFrete.AfterOpen = [this, antes = Q_PagamentoFrete.AfterOpen](db::DataSet& d) {
    if (antes) antes(d);
    btnAlteraPagamentoFrete->SetEnabled(!d.IsEmpty());
    btnExcluiPagamentoFrete->SetEnabled(!d.IsEmpty());
  };
  // Builds one tab. Grid and buttons are passed as references to pointers so that the form's own
  // members receive the new controls.
  auto aba = [this](ui::TabSheet* t, const char* nome, db::DataSource* ds, ui::GridTableView*& grade,
                    ui::Button*& inclui, ui::Button*& altera, ui::Button*& exclui, const char* dica) {
    auto* barra = new ui::Panel(this, std::string(nome) + "_barra", t);
    barra->SetAlign(ui::Align::Top);
    barra->SetHeight(32);
    int x = 6;
    const std::string dicas[3] = {std::string("Inclui ") + dica, std::string("Altera o ") + dica,
                                  std::string("Exclui o ") + dica};
    int i = 0;
    // The order of this list fixes caption, hint and position through i and x: include at 6,
    // change at 92, delete at 178.
    for (ui::Button** b : {&inclui, &altera, &exclui}) {
      *b = new ui::Button(this, std::string(nome) + "_" + std::to_string(i), barra);
      (*b)->SetCaption(i == 0 ? "Inclui" : i == 1 ? "Altera" : "Exclui");
      (*b)->SetHint(dicas[i]);
      (*b)->SetBounds(x, 4, 80, 24);
      x += 86;
      ++i;
    }
    grade = new ui::GridTableView(this, std::string(nome) + "_grade", t);
    grade->SetAlign(ui::Align::Client);
    grade->SetDataSource(ds);
    // Rows are changed only in the record dialogs, not in the grid cells.
    grade->SetReadOnly(true);
  };
  aba(tbsValePedagio, "ValePedagio", &DS_CteValePedagio, grdValePedagio, btnIncluiValePedagio, btnAlteraValePedagio,
      btnExcluiValePedagio, "Vale Pedagio");
  aba(tbsPagamentoFrete, "PagamentoFrete", &DS_PagamentoFrete, grdPagamentoFrete, btnIncluiPagamentoFrete,
      btnAlteraPagamentoFrete, btnExcluiPagamentoFrete, "Pagamento Frete");
  auto coluna = [this](ui::GridTableView* g, const char* campo, const char* titulo, int w) {
    // The grid's name is part of the column's name, which keeps columns of the two grids apart
    // even when they show a field of the same name.
    auto* c = new ui::GridColumn(this, std::string("col_") + g->Name() + "_" + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(w);
  };
  coluna(grdValePedagio, "FORNECEDOR_CNPJ", "CNPJ Fornecedor", 160);
  coluna(grdValePedagio, "NUM_COMPROVANTE", "Número Comprovante", 160);
  coluna(grdValePedagio, "RESPONSAVEL_CNPJ", "CNPJ Responsável pelo Pagamento", 220);
  coluna(grdValePedagio, "VALOR", "Valor Vale Pedágio", 140);
  grdValePedagio->SetShowFooter(true);
  grdValePedagio->FooterSummaries = {{"VALOR", ui::SummaryKind::Sum, "#,0.00"}};
  // Called after FooterSummaries is assigned, to make the grid take up the new sum.
  grdValePedagio->SummariesChanged();
  coluna(grdPagamentoFrete, "FANTASIA", "Responsável Pagamento", 260);
  coluna(grdPagamentoFrete, "DESC_PAGAMENTO", "Tipo Pagamento", 160);
  coluna(grdPagamentoFrete, "VALOR_TOTAL_FRETE", "Valor Frete", 140);
  btnIncluiValePedagio->OnClick = [this](ui::Component*) { IncluiValePedagio(); };
  btnAlteraValePedagio->OnClick = [this](ui::Component*) { AlteraValePedagio(); };
  btnExcluiValePedagio->OnClick = [this](ui::Component*) { ExcluiValePedagio(); };
  btnIncluiPagamentoFrete->OnClick = [this](ui::Component*) { IncluiPagamentoFrete(); };
  btnAlteraPagamentoFrete->OnClick = [this](ui::Component*) { AlteraPagamentoFrete(); };
  btnExcluiPagamentoFrete->OnClick = [this](ui::Component*) { ExcluiPagamentoFrete(); };
  tbsValePedagio->SetTabVisible(true);
  tbsPagamentoFrete->SetTabVisible(true);
}

// Reloads both tabs for the current load list. Each query is closed before its parameter changes,
// because an open one would keep the rows of the previous number.
void TF_Faturamento_Detalhe_Romaneio::AbrePagamentoFrete() {
  for (db::Query* q : {&Q_CteValePedagio, &Q_PagamentoFrete}) {
    q->Close();
    q->ParamByName("SEQUENCIAL_ROMANEIO").SetValue(Valor("SEQUENCIAL_ROMANEIO"));
    q->Open();
  }
}

void TF_Faturamento_Detalhe_Romaneio::IncluiValePedagio() {
  // The disabled state is tested here too, so a call that does not come from a click on the button
  // still respects it.
  if (!btnIncluiValePedagio->Enabled()) return;
  // The load list is saved first because the new row belongs to it. If the save throws, no dialog
  // is created.
  SalvaRomaneio();
  auto tela = Cria<TF_Faturamento_Detalhe_RomaneioValePedagio>(this);
  // Liga connects the dialog to the query before NovoRegistro starts the new row.
  tela->Liga(Q_CteValePedagio, MASK_CNPJ);
  tela->NovoRegistro(Q_CteValePedagio);
  // Both queries are reopened after the dialog so that the grids show what was stored. An
  // exception in the dialog skips this step but still frees the dialog.
  AbrePagamentoFrete();
}

void TF_Faturamento_Detalhe_Romaneio::AlteraValePedagio() {
  // An empty query has no current row to change, so the call ends quietly. Unlike including,
  // changing does not save the load list first.
  if (!btnAlteraValePedagio->Enabled() || Q_CteValePedagio.IsEmpty()) return;
  auto tela = Cria<TF_Faturamento_Detalhe_RomaneioValePedagio>(this);
  tela->Liga(Q_CteValePedagio, MASK_CNPJ);
  tela->AlteraRegistro(Q_CteValePedagio);
  AbrePagamentoFrete();
}

void TF_Faturamento_Detalhe_Romaneio::ExcluiValePedagio() {
  if (!btnExcluiValePedagio->Enabled() || Q_CteValePedagio.IsEmpty()) return;
  // The dialog is created only for its delete routine, so it is not connected to the query through
  // Liga as it is for including and changing.
  auto tela = Cria<TF_Faturamento_Detalhe_RomaneioValePedagio>(this);
  tela->ExcluiRegistro(Q_CteValePedagio, true, 0);
  AbrePagamentoFrete();
}

// Same order as for the toll voucher: save the load list, connect, add the row, reload. Keep the
// two in step when changing one.
void TF_Faturamento_Detalhe_Romaneio::IncluiPagamentoFrete() {
  if (!btnIncluiPagamentoFrete->Enabled()) return;
  SalvaRomaneio();
  auto tela = Cria<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(this);
  tela->Liga(Q_PagamentoFrete, MASK_CNPJ);
  tela->NovoRegistro(Q_PagamentoFrete);
  AbrePagamentoFrete();
}

void TF_Faturamento_Detalhe_Romaneio::AlteraPagamentoFrete() {
  // The button is already disabled by the AfterOpen handler when there are no rows; the IsEmpty
  // test covers a call made with the button in another state.
  if (!btnAlteraPagamentoFrete->Enabled() || Q_PagamentoFrete.IsEmpty()) return;
  auto tela = Cria<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(this);
  tela->Liga(Q_PagamentoFrete, MASK_CNPJ);
  tela->AlteraRegistro(Q_PagamentoFrete);
  AbrePagamentoFrete();
}

void TF_Faturamento_Detalhe_Romaneio::ExcluiPagamentoFrete() {
  if (!btnExcluiPagamentoFrete->Enabled() || Q_PagamentoFrete.IsEmpty()) return;
  auto tela = Cria<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(this);
  tela->ExcluiRegistro(Q_PagamentoFrete, true, 0);
  AbrePagamentoFrete();
}
