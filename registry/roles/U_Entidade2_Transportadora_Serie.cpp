/*
 * Edits the document series that a carrier uses for one company, in a dialog bound through dsSerie
 * to the carrier form's qryTransportadora_Serie. The company code is typed or picked in a search
 * window, and both ways lead to edtEmpresaExit, which fills in the company name. Each time the
 * dialog is shown, FormShow reads the carrier's settings to decide whether the out-of-state series
 * may be entered.
 */
#include "registry/roles/U_Entidade2_Transportadora_Serie.h"

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "registry/ClienteTela.h"
#include "registry/roles/U_Entidade2_Transportadora.h"

using cliente_tela::Botao;
using cliente_tela::Coluna;
using cliente_tela::Edit;
using cliente_tela::EmBranco;
using cliente_tela::Item;
using cliente_tela::Rotulo;
using cliente_tela::Texto;

TF_Entidade2_Transportadora_Serie::TF_Entidade2_Transportadora_Serie(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_Transportadora_Serie") {
  SetCaption("Detalhes Configuração por Empresa");
  SetClientSize(500, 220);
  // Needs the carrier form to exist at construction; the dataset is not attached at a later point.
  if (F_Entidade2_Transportadora) dsSerie.SetDataSet(&F_Entidade2_Transportadora->qryTransportadora_Serie);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  QWidget* p = corpo;
  Rotulo(this, p, "lbCodigo", "Código", 8, 8);
  lbCodigo = Texto(this, p, "lbCodigoValor", &dsSerie, "SEQUENCIAL_TRANSPORTADORA_CTE", 8, 22, 100);
  Rotulo(this, p, "lbEmpresa", "Empresa", 8, 48);
  edtEmpresa = Edit(this, p, "edtEmpresa", &dsSerie, "CODIGO_EMPRESA", 8, 64, 60);
  SpeedButton3 = Botao(this, p, "SpeedButton3", "...", 70, 64);
  edtNomeEmpresa = Texto(this, p, "edtNomeEmpresa", &dsSerie, "RAZAO_SOCIAL", 96, 64, 390);
  Rotulo(this, p, "lbSerie", "Série", 8, 92);
  edtSerie = Edit(this, p, "edtSerie", &dsSerie, "SERIE_TRANSPORTE", 8, 108, 60);
  Rotulo(this, p, "lbSerieForaEstado", "Série Fora do Estado", 90, 92, 150);
  edtSerieForaEstado = Edit(this, p, "edtSerieForaEstado", &dsSerie, "SERIE_TRANSPORTE_FORA_ESTADO", 90, 108, 60);
  Rotulo(this, p, "lbMDFE", "Série MDFE", 250, 92);
  edtMDFE = Edit(this, p, "edtMDFE", &dsSerie, "SERIE_MDFE", 250, 108, 60);
  for (ui::DBEdit* e : {edtSerie, edtSerieForaEstado, edtMDFE}) e->SetMaxLength(3);
  FirstTabField = edtEmpresa;
  SpeedButton3->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora_Serie::SpeedButton3Click);
  edtEmpresa->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora_Serie::edtEmpresaExit);
  edtMDFE->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora_Serie::edtMDFEExit);
  // The handler already in OnShow runs first, and FormShow then adjusts the controls.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
}

void TF_Entidade2_Transportadora_Serie::FormShow(ui::Component*) {
  // Only a carrier flag of exactly 1 opens the out-of-state field; without a carrier form it stays
  // closed.
  const bool foraEstado =
      F_Entidade2_Transportadora && F_Entidade2_Transportadora->F("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsInteger() == 1;
  edtSerieForaEstado->SetEnabled(foraEstado);
  edtSerieForaEstado->SetColor(foraEstado ? QColor(Qt::white) : ui::ReadOnlyColor());
  // When the carrier does not use the out-of-state series, a value left in an edited row is
  // emptied: with the flag at 0, a stored "2" becomes null once the row is posted. Rows not in
  // edit state are left alone, so merely showing the dialog over a browsed row changes nothing.
  if (!foraEstado && MainTable && MainTable->State() == db::DataSetState::Edit)
    MainTable->FieldByName("SERIE_TRANSPORTE_FORA_ESTADO").Clear();
  // OnExit has not fired yet when the dialog appears, so the alignment is applied here for the
  // first display.
  edtMDFEExit(edtMDFE);
}

void TF_Entidade2_Transportadora_Serie::SpeedButton3Click(ui::Component*) {
  if (!MainTable) return;
  if (edtEmpresa->CanFocus()) edtEmpresa->SetFocus();
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG # 4372*/ CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\""
                                " FROM TALVO_FIS.EMPRESA ORDER BY CODIGO_EMPRESA",
                                1, 2, 1, pgWordSearch, "");
  // Closing the search without a choice leaves the company as it was.
  if (v.IsNull()) return;
  MainTable->FieldByName("CODIGO_EMPRESA").SetValue(v);
  // Setting the field in code does not trigger OnExit, so the name is refreshed by a direct call.
  edtEmpresaExit(edtEmpresa);
}

void TF_Entidade2_Transportadora_Serie::edtEmpresaExit(ui::Component*) {
  if (!MainTable) return;
  const auto s = MainTable->State();
  // Leaving the field also fires while the row is only being browsed, when its fields must not be
  // written; the name is therefore refreshed only during an edit or insert.
  if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
  // The lookup result is written as it comes, so a code without a company replaces the former name
  // with an empty one and shows no message.
  MainTable->FieldByName("RAZAO_SOCIAL")
      .SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
                           Apara(MainTable->FieldByName("CODIGO_EMPRESA").AsString())));
}

void TF_Entidade2_Transportadora_Serie::edtMDFEExit(ui::Component*) {
  // An MDF-e series reads right-aligned, as the MDF-e tab shows it.
  edtMDFE->setAlignment(Qt::AlignRight);
}
