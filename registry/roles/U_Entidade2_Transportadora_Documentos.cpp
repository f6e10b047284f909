// The carrier form's document tabs: "Conhecimento de Transporte" (whether
// the carrier issues CT-e, its series, the PIS/COFINS situation and rates,
// the RNTRC, the series per company) and "Manifesto de Documentos Fiscais"
// (MDF-e, emitter and transporter types, category, the MDF-e series per
// company). Both series lists are views of TALVO_VEN.TRANSPORTADORA_CTE: a
// row one tab still uses is blanked by the other's delete, never removed.
#include <tuple>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Transportadora.h"
#include "registry/roles/U_Entidade2_Transportadora_Serie.h"

using cliente_tela::Botao;
using cliente_tela::Coluna;
using cliente_tela::Edit;
using cliente_tela::EmBranco;
using cliente_tela::Item;
using cliente_tela::Rotulo;
using cliente_tela::Texto;

namespace {

// An SQL comment placed right after SELECT in the queries written out here; it travels with the
// text and does not change the rows returned.
const char* const kPRG = "/*PRG # 4372*/";

// Reads the session through the global data module, so DataModule_Library must exist before the
// first call.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Switches a field on or off and recolours it in the same step, so a disabled field is also shown
// in the read-only colour. The manifest tab does not use this: it makes its fields read-only
// instead of disabling them.
void Pinta(ui::DBEdit* e, bool ligado) {
  e->SetEnabled(ligado);
  e->SetColor(ligado ? QColor(Qt::white) : ui::ReadOnlyColor());
}

// Shared by both series lists, so a column added here appears in both. The joins are inner: a row
// whose company is missing from EMPRESA is not listed. RAZAO_SOCIAL comes from the join for
// display, and none of the update statements below writes it.
const std::string kSelectSerie =
    std::string("SELECT ") + kPRG +
    " C.SEQUENCIAL_TRANSPORTADORA_CTE, C.SEQUENCIAL_TRANSPORTADORA, C.CODIGO_EMPRESA, C.SERIE_TRANSPORTE,"
    " C.SERIE_TRANSPORTE_FORA_ESTADO, C.SERIE_MDFE, E.RAZAO_SOCIAL FROM TALVO_VEN.TRANSPORTADORA_CTE C"
    " JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA"
    " JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
    " WHERE C.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY C.SEQUENCIAL_TRANSPORTADORA_CTE";

}  // namespace

// --- layout ------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::CriaConhecimento() {
  // The controls go on two sheets, tsGeral for the carrier's own fields and tsConfigEmpresa for
  // the list per company. Handlers are attached at the end, once the controls they work on here
  // have been created.
  QWidget* p = tsGeral;
  chkGerarConhecimentoTransporte = new ui::CheckBox(this, "chkGerarConhecimentoTransporte", p);
  chkGerarConhecimentoTransporte->SetCaption("Gerar Conhecimento de Transporte");
  chkGerarConhecimentoTransporte->SetBounds(8, 8, 300, 18);
  Rotulo(this, p, "lbSerieTransporte", "Série", 8, 32);
  edtSerieTransporte = Edit(this, p, "edtSerieTransporte", &DsqryTransportadora, "SERIE_TRANSPORTE", 8, 48, 60);
  edtSerieTransporte->SetMaxLength(3);
  ckbUtilizaSerieForaDoEstado = new ui::CheckBox(this, "ckbUtilizaSerieForaDoEstado", p);
  ckbUtilizaSerieForaDoEstado->SetCaption("Série Específica para CTe's com  início de prestação fora do estado");
  ckbUtilizaSerieForaDoEstado->SetBounds(8, 76, 480, 18);
  Rotulo(this, p, "lbSerieForaEstado", "Série Fora do Estado", 8, 98, 160);
  edtSerieForaEstado = Edit(this, p, "edtSerieForaEstado", &DsqryTransportadora, "SERIE_TRANSPORTE_FORA_ESTADO", 8, 114, 60);
  edtSerieForaEstado->SetMaxLength(3);
  Rotulo(this, p, "lbSituacaoTributaria", "Situação Tributária", 8, 142, 160);
  edtSituacaoTributariaPisCofins =
      Edit(this, p, "edtSituacaoTributariaPisCofins", &DsqryTransportadora, "SITUACAO_TRIBUTARIA_PIS_COFINS", 8, 158, 60);
  btnPesquisaSituacaoTributariaPisCofins = Botao(this, p, "btnPesquisaSituacaoTributariaPisCofins", "...", 70, 158);
  // The member lbSituacaoTributaria is this description text, while the component named
  // "lbSituacaoTributaria" is the caption above it, so a lookup by name and the member reach
  // different controls. The field is spelled COFIS, without the N, wherever it is used.
  lbSituacaoTributaria = Texto(this, p, "lbSituacaoTributariaDescricao", &DsqryTransportadora, "DESC_SITUACAO_PIS_COFIS",
                               96, 158, 420);
  Rotulo(this, p, "lbAliquotaPis", "Alíquota PIS", 8, 186);
  edtAliquotaPis = Edit(this, p, "edtAliquotaPis", &DsqryTransportadora, "ALIQUOTA_PIS", 8, 202, 90);
  Rotulo(this, p, "lbAliquotaCofins", "Alíquota COFINS", 110, 186);
  edtAliquotaCofins = Edit(this, p, "edtAliquotaCofins", &DsqryTransportadora, "ALIQUOTA_COFINS", 110, 202, 90);
  Rotulo(this, p, "lbRNTRC", "RNTRC", 8, 230);
  edtRNTRC = Edit(this, p, "edtRNTRC", &DsqryTransportadora, "RNTRC", 8, 246, 90);
  edtRNTRC->SetMaxLength(8);
  Rotulo(this, p, "lbRNTRCValidade", "Validade", 110, 230);
  edtRNTRCValidade = Edit(this, p, "edtRNTRCValidade", &DsqryTransportadora, "RNTRC_DATA_VALIDADE", 110, 246, 90);
  Rotulo(this, p, "lbRNTRCSituacao", "Situação", 212, 230);
  edtRNTRCSituacao = Edit(this, p, "edtRNTRCSituacao", &DsqryTransportadora, "RNTRC_SITUACAO", 212, 246, 160);
  // Validity and situation are display fields: they are skipped by the tab order and left out when
  // chkGerarConhecimentoTransporteClick switches fields on, so they keep the read-only colour in
  // either state.
  for (ui::DBEdit* e : {edtRNTRCValidade, edtRNTRCSituacao}) {
    e->SetReadOnly(true);
    e->SetColor(ui::ReadOnlyColor());
    e->SetTabStop(false);
  }

  QWidget* c = tsConfigEmpresa;
  pnlBotoesConfigEmpresa = new ui::Panel(this, "pnlBotoesConfigEmpresa", c);
  pnlBotoesConfigEmpresa->SetBounds(8, 4, 300, 30);
  btnIncluirconfempresa = Botao(this, pnlBotoesConfigEmpresa, "btnIncluirconfempresa", "Inclui", 0, 2, 90);
  btnAlterarconfempresa = Botao(this, pnlBotoesConfigEmpresa, "btnAlterarconfempresa", "Altera", 94, 2, 90);
  btnExcluirconfempresa = Botao(this, pnlBotoesConfigEmpresa, "btnExcluirconfempresa", "Exclui", 188, 2, 90);
  cxgConfigEmpresa = new ui::GridTableView(this, "cxgConfigEmpresa", c);
  cxgConfigEmpresa->SetBounds(8, 38, 700, 300);
  Coluna(this, cxgConfigEmpresa, "CODIGO_EMPRESA", "Empresa", 70);
  Coluna(this, cxgConfigEmpresa, "RAZAO_SOCIAL", "Razão Social", 300);
  Coluna(this, cxgConfigEmpresa, "SERIE_TRANSPORTE", "Série", 80);
  Coluna(this, cxgConfigEmpresa, "SERIE_TRANSPORTE_FORA_ESTADO", "Série Fora Estado", 120);
  cxgConfigEmpresa->SetDataSource(&dsSerie);
  // Rows are not typed into this grid. They are added and changed through the
  // F_Entidade2_Transportadora_Serie dialog, which the buttons open.
  cxgConfigEmpresa->SetReadOnly(true);
  {
    // Each menu item is handed the button it goes with, so the buttons must be created before the
    // menu.
    auto* m = cliente_tela::Menu(this, cxgConfigEmpresa, "pmConfigEmpresa");
    Item(*this, m, "AdicionaConfEmpresa", "&Adiciona", "Ins", btnIncluirconfempresa);
    Item(*this, m, "ModificaConfEmpresa", "&Modifica", "Alt+Enter", btnAlterarconfempresa);
    Item(*this, m, "ExcluiConfEmpresa", "&Exclui", "Ctrl+Del", btnExcluirconfempresa);
  }

  chkGerarConhecimentoTransporte->OnClick =
      ui::Handler(this, &TF_Entidade2_Transportadora::chkGerarConhecimentoTransporteClick);
  ckbUtilizaSerieForaDoEstado->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::ckbUtilizaSerieForaDoEstadoClick);
  btnPesquisaSituacaoTributariaPisCofins->OnClick =
      ui::Handler(this, &TF_Entidade2_Transportadora::btnPesquisaSituacaoTributariaPisCofinsClick);
  edtSituacaoTributariaPisCofins->OnExit =
      ui::Handler(this, &TF_Entidade2_Transportadora::edtSituacaoTributariaPisCofinsExit);
  btnIncluirconfempresa->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnIncluirconfempresaClick);
  btnAlterarconfempresa->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnAlterarconfempresaClick);
  btnExcluirconfempresa->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnExcluirconfempresaClick);
  // Double-clicking a row runs the same handler as the "Altera" button, so the empty-list check
  // and the saving of the carrier apply here too.
  cxgConfigEmpresa->OnDblClick = [this](ui::Component*) {
    if (btnAlterarconfempresa->Enabled()) btnAlterarconfempresaClick(btnAlterarconfempresa);
  };
  cxgConfigEmpresa->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::cxgConfigEmpresaExit);
}

void TF_Entidade2_Transportadora::CriaManifesto() {
  QWidget* p = tsManifesto;
  cbxGerarManifesto = new ui::CheckBox(this, "cbxGerarManifesto", p);
  cbxGerarManifesto->SetCaption("Gerar Manifesto Eletrônico de Documentos Fiscais");
  cbxGerarManifesto->SetBounds(8, 8, 360, 18);
  Rotulo(this, p, "lbRNTRCManifesto", "RNTRC", 8, 32);
  // Bound to the same RNTRC field as edtRNTRC on the other tab: a number typed in one is the
  // number of both. That is why each tab's checkbox looks at the other tab's flag before clearing
  // it.
  edtRNTRCManifesto = Edit(this, p, "edtRNTRCManifesto", &DsqryTransportadora, "RNTRC", 8, 48, 90);
  edtRNTRCManifesto->SetMaxLength(8);
  Rotulo(this, p, "lbTipoEmitente", "Tipo Emitente", 110, 32);
  cbxTipoEmitente = new ui::DBLookupComboBox(this, "cbxTipoEmitente", p);
  cbxTipoEmitente->SetBounds(110, 48, 280, 21);
  // The first string of each pair is the key, the second the caption. cbxTipoEmitenteCloseUp
  // compares the key with "2", so renumbering the list means changing that test as well.
  cbxTipoEmitente->SetList({{"0", "Nenhum"},
                            {"1", "Prestação de Serviço de Transporte"},
                            {"2", "Não Prestação de Serviço de Transporte"}});
  cbxTipoEmitente->SetField(ui::BindField(&DsqryTransportadora, "TIPO_EMITENTE"));
  Rotulo(this, p, "lbTipoTransportador", "Tipo Transportador", 400, 32, 140);
  cbxTipoTransportador = new ui::DBLookupComboBox(this, "cbxTipoTransportador", p);
  cbxTipoTransportador->SetBounds(400, 48, 160, 21);
  // The key "NS" is also written directly by cbxTipoEmitenteCloseUp, so it has to stay in this
  // list.
  cbxTipoTransportador->SetList({{"NS", "Não selecionado"}, {"ETC", "ETC"}, {"TAC", "TAC"}, {"CTC", "CTC"}});
  cbxTipoTransportador->SetField(ui::BindField(&DsqryTransportadora, "TIPO_TRANSPORTADOR"));
  Rotulo(this, p, "lbCategoriaPedido", "Categoria", 8, 76);
  edtCategoriaPedido = Edit(this, p, "edtCategoriaPedido", &DsqryTransportadora, "SEQUENCIAL_CATEGORIA_PEDIDO", 8, 92, 60);
  btnCategoriaPedido = Botao(this, p, "btnCategoriaPedido", "...", 70, 92);
  lbCategoriaPedido = Texto(this, p, "lbCategoriaPedidoDescricao", &DsqryTransportadora, "DESCRICAO_CATEGORIA_PEDIDO",
                            96, 92, 360);
  cbGeraMdfeAutomatico = new ui::DBCheckBox(this, "cbGeraMdfeAutomatico", p);
  cbGeraMdfeAutomatico->SetCaption("Gerar Automaticamente MDFe no Faturamento");
  cbGeraMdfeAutomatico->SetBounds(8, 122, 360, 18);
  cbGeraMdfeAutomatico->SetField(ui::BindField(&DsqryTransportadora, "GERA_MDFE_AUTOMATICO"));
  gbSerieEmpresa = new ui::GroupBox(this, "gbSerieEmpresa", p);
  gbSerieEmpresa->SetCaption("Série por Empresa");
  gbSerieEmpresa->SetBounds(8, 148, 620, 280);
  B_IncluiSerieEmpresa = Botao(this, gbSerieEmpresa, "B_IncluiSerieEmpresa", "Inclui Empresa", 8, 20, 110);
  B_ExcluiSerieEmpresa = Botao(this, gbSerieEmpresa, "B_ExcluiSerieEmpresa", "Excluir Empresa", 122, 20, 110);
  cxGridSerieEmpresa = new ui::GridTableView(this, "cxGridSerieEmpresa", gbSerieEmpresa);
  cxGridSerieEmpresa->SetBounds(8, 50, 600, 220);
  // Company and name are fixed once the row is added by B_IncluiSerieEmpresaClick; the MDF-e
  // series is the one column edited in place.
  Coluna(this, cxGridSerieEmpresa, "CODIGO_EMPRESA", "Empresa", 70)->SetReadOnly(true);
  Coluna(this, cxGridSerieEmpresa, "RAZAO_SOCIAL", "Razão Social", 360)->SetReadOnly(true);
  Coluna(this, cxGridSerieEmpresa, "SERIE_MDFE", "Série", 80);
  cxGridSerieEmpresa->SetDataSource(&DS_SerieEmpresa);
  {
    auto* m = cliente_tela::Menu(this, cxGridSerieEmpresa, "pmSerieEmpresa");
    Item(*this, m, "AdicionaSerieEmpresa", "&Adiciona", "Ins", B_IncluiSerieEmpresa);
    Item(*this, m, "ExcluiSerieEmpresa", "&Exclui", "Ctrl+Del", B_ExcluiSerieEmpresa);
  }
  cbxGerarManifesto->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::cbxGerarManifestoClick);
  cbxTipoEmitente->OnSelect = ui::Handler(this, &TF_Entidade2_Transportadora::cbxTipoEmitenteCloseUp);
  btnCategoriaPedido->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnCategoriaPedidoClick);
  edtCategoriaPedido->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::edtCategoriaPedidoExit);
  B_IncluiSerieEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::B_IncluiSerieEmpresaClick);
  B_ExcluiSerieEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::B_ExcluiSerieEmpresaClick);
  // Leaving the grid is what sends typed series to the database, because posting a row in this
  // list does not apply it.
  cxGridSerieEmpresa->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::cxGridSerieEmpresaExit);
}

void TF_Entidade2_Transportadora::CriaListasDocumentos() {
  // With cached updates a post changes the local copy, and the row reaches the table when
  // ApplyOrCancelUpdates runs the statements of the update object.
  qryTransportadora_Serie.SetCachedUpdates(true);
  qryTransportadora_Serie.SetUpdateObject(&updSerie);
  qryTransportadora_Serie.SQL().SetText(kSelectSerie);
  const auto campos = {"SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "SERIE_TRANSPORTE", "SERIE_TRANSPORTE_FORA_ESTADO",
                       "SERIE_MDFE"};
  // The three lists start with a comma because the key column is written by hand in front of them.
  // After SEQUENCIAL_TRANSPORTADORA and CODIGO_EMPRESA, cols is ", SEQUENCIAL_TRANSPORTADORA,
  // CODIGO_EMPRESA" and sets is ", SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,
  // CODIGO_EMPRESA = :CODIGO_EMPRESA".
  std::string cols, vals, sets;
  for (const char* c : campos) {
    cols += std::string(", ") + c;
    vals += std::string(", :") + c;
    sets += std::string(", ") + c + " = :" + c;
  }
  updSerie.InsertSQL.SetText("INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE" + cols +
                             ") VALUES (:SEQUENCIAL_TRANSPORTADORA_CTE" + vals + ")");
  // Writes every column of the row, SERIE_MDFE included, from this view's own copy. A copy read
  // before the MDF-e tab changed that series would put the old value back, which is why the MDF-e
  // handlers reopen this query after they write.
  updSerie.ModifySQL.SetText(
      "UPDATE TALVO_VEN.TRANSPORTADORA_CTE SET SEQUENCIAL_TRANSPORTADORA_CTE = :SEQUENCIAL_TRANSPORTADORA_CTE" + sets +
      " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE");
  updSerie.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE");
  // Shared by both lists. It gives a new row its own key from the sequence and the key of the
  // current carrier, so the carrier record must be open and already have its key when a row is
  // inserted.
  auto novaSerie = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_TRANSPORTADORA_CTE").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_TRANSPORTADORA_CTE"));
    ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(F("SEQUENCIAL_TRANSPORTADORA").Value());
  };
  // Lifts the required mark from all fields after each opening, so a row can be posted with
  // columns still empty, such as a series not yet typed. What must be filled is then decided by
  // BeforePost and by the table.
  auto abre = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  qryTransportadora_Serie.AfterOpen = abre;
  qryTransportadora_Serie.AfterInsert = novaSerie;
  // Set on the CT-e list alone: a row added on the MDF-e tab has no out-of-state series and would
  // fail this check whenever the carrier uses one.
  qryTransportadora_Serie.BeforePost = [this](db::DataSet& ds) { qryTransportadora_SerieBeforePost(ds); };
  // Each post or delete on this list goes to the database at once. The cast holds because the
  // handler is attached to a db::Query and receives that same object.
  qryTransportadora_Serie.AfterPost = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };
  qryTransportadora_Serie.AfterDelete = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };

  // The MDF-e view writes only its own series: a new row has no CT-e series.
  Q_SerieEmpresa.SetCachedUpdates(true);
  Q_SerieEmpresa.SetUpdateObject(&updSerieEmpresa);
  Q_SerieEmpresa.SQL().SetText(kSelectSerie);
  updSerieEmpresa.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA,"
      " SERIE_TRANSPORTE, SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE) VALUES (:SEQUENCIAL_TRANSPORTADORA_CTE,"
      " :SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA, NULL, NULL, :SERIE_MDFE)");
  // Leaves the two CT-e series out of the SET list, so saving an MDF-e series cannot overwrite
  // what the CT-e tab stored in the same row.
  updSerieEmpresa.ModifySQL.SetText(
      "UPDATE TALVO_VEN.TRANSPORTADORA_CTE SET SEQUENCIAL_TRANSPORTADORA_CTE = :SEQUENCIAL_TRANSPORTADORA_CTE,"
      " SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA = :CODIGO_EMPRESA, SERIE_MDFE = :SERIE_MDFE"
      " WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE");
  updSerieEmpresa.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE");
  // There is no AfterPost or AfterDelete here, unlike the CT-e list: changes wait in the cache
  // until GravaSerieEmpresa or B_ExcluiSerieEmpresaClick applies them.
  Q_SerieEmpresa.AfterOpen = abre;
  Q_SerieEmpresa.AfterInsert = novaSerie;
  Q_SerieEmpresa.AfterScroll = [this](db::DataSet&) { HabilitaExclusaoSerieEmpresa(); };
}

// --- CT-e ------------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::chkGerarConhecimentoTransporteClick(ui::Component*) {
  // AcionaEventoChkBox set to false lets code change the checkbox without this handler editing the
  // carrier and clearing its fields.
  if (!AcionaEventoChkBox || !qryTransportadora.Active()) return;
  Edita();
  const bool ligado = chkGerarConhecimentoTransporte->Checked();
  Pinta(edtSerieTransporte, ligado);
  ckbUtilizaSerieForaDoEstado->SetEnabled(true);
  if (!ligado) ckbUtilizaSerieForaDoEstado->SetChecked(false);
  // Called directly so that the out-of-state field, its flag and its colour are brought into line
  // even when SetChecked changed nothing. With the main box off, this is also where
  // SERIE_TRANSPORTE_FORA_ESTADO gets cleared, hence its absence from the list further down.
  ckbUtilizaSerieForaDoEstadoClick(ckbUtilizaSerieForaDoEstado);
  ckbUtilizaSerieForaDoEstado->SetEnabled(ligado);
  for (ui::DBEdit* e : {edtSituacaoTributariaPisCofins, edtAliquotaPis, edtAliquotaCofins, edtRNTRC}) Pinta(e, ligado);
  btnPesquisaSituacaoTributariaPisCofins->SetEnabled(ligado);
  // This panel and the insurance menu items are created elsewhere and must exist before the
  // handler first runs.
  pnlBotoesSeguro->SetEnabled(ligado);
  pnlBotoesConfigEmpresa->SetEnabled(ligado);
  for (ui::MenuItem* i : itensMenuSeguro) i->Enabled = ligado;
  F("GERAR_CONHECIMENTO_TRANSPORTE").SetAsInteger(ligado ? 1 : 0);
  if (ligado) {
    // Rates that are missing become 0, and rates already entered are kept: null turns into 0,
    // while 1.65 stays 1.65.
    for (const char* c : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
      if (F(c).IsNull()) F(c).SetAsInteger(0);
    return;
  }
  for (const char* c : {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS", "ALIQUOTA_PIS",
                        "ALIQUOTA_COFINS"})
    F(c).Clear();
  // RNTRC is shared with the manifest, so it is cleared when neither document is left. With
  // MDFE_GERAR at 1 it survives here, and cbxGerarManifestoClick clears it later if the manifest
  // is switched off too.
  if (F("MDFE_GERAR").AsInteger() == 0) F("RNTRC").Clear();
}

void TF_Entidade2_Transportadora::ckbUtilizaSerieForaDoEstadoClick(ui::Component*) {
  if (!AcionaEventoChkBox || !qryTransportadora.Active()) return;
  Edita();
  const bool ligado = ckbUtilizaSerieForaDoEstado->Checked();
  Pinta(edtSerieForaEstado, ligado);
  // The flag is more than a record of the checkbox: qryTransportadora_SerieBeforePost reads it to
  // decide whether each company row needs an out-of-state series.
  F("UTILIZA_SERIE_TRAN_FORA_ESTADO").SetAsInteger(ligado ? 1 : 0);
  if (!ligado) F("SERIE_TRANSPORTE_FORA_ESTADO").Clear();
}

void TF_Entidade2_Transportadora::btnPesquisaSituacaoTributariaPisCofinsClick(ui::Component*) {
  if (!btnPesquisaSituacaoTributariaPisCofins->Enabled()) return;
  Foca(edtSituacaoTributariaPisCofins);
  const db::Value v = registro::PesquisaPalavra(
      *this, std::string("SELECT ") + kPRG +
                 " CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
                 " WHERE OPERACAO = 'S' AND UPPER(DESCRICAO) LIKE UPPER(:wordsearch) ORDER BY CODIGO_SITUACAO_PIS_COFINS",
      1);
  // Null means that nothing was chosen; the carrier is then neither put into edit nor changed.
  if (v.IsNull()) return;
  Edita();
  F("SITUACAO_TRIBUTARIA_PIS_COFINS").SetValue(v);
  // Runs the same path as a typed code, so a picked one is validated and gets its description
  // there.
  edtSituacaoTributariaPisCofinsExit(edtSituacaoTributariaPisCofins);
}

void TF_Entidade2_Transportadora::edtSituacaoTributariaPisCofinsExit(ui::Component*) {
  if (!qryTransportadora.Active()) return;
  Edita();
  // A blank code is accepted and takes its description with it. This test has to come before the
  // validation, which aborts on an empty code.
  if (EmBranco(F("SITUACAO_TRIBUTARIA_PIS_COFINS").AsString())) {
    F("SITUACAO_TRIBUTARIA_PIS_COFINS").Clear();
    F("DESC_SITUACAO_PIS_COFIS").Clear();
    return;
  }
  if (ValidaSituacaoTributariaPisCofins()) {
    // The validation finds the code whatever its operation, while the description is read from a
    // row with OPERACAO = 'S'.
    F("DESC_SITUACAO_PIS_COFIS")
        .SetValue(BuscaCampo("TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO", "CODIGO_SITUACAO_PIS_COFINS",
                             Apara(F("SITUACAO_TRIBUTARIA_PIS_COFINS").AsString()), "OPERACAO = 'S'"));
  } else {
    // Needed for a code that is not registered, since the validation clears the fields itself in
    // the "E" case alone. Focus then returns to the field for another try.
    F("SITUACAO_TRIBUTARIA_PIS_COFINS").Clear();
    F("DESC_SITUACAO_PIS_COFIS").Clear();
    Foca(edtSituacaoTributariaPisCofins);
  }
}

bool TF_Entidade2_Transportadora::ValidaSituacaoTributariaPisCofins() {
  const std::string codigo = Apara(F("SITUACAO_TRIBUTARIA_PIS_COFINS").AsString());
  // Callers must deal with a blank code first: Abort leaves by exception, so neither true nor
  // false is returned.
  if (codigo.empty()) ui::Abort();
  auto q = Sessao().Prepare(std::string("SELECT ") + kPRG +
                            " DESCRICAO, OPERACAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
                            " WHERE CODIGO_SITUACAO_PIS_COFINS = :C");
  q.Bind("C", codigo);
  // No row at all means that the code does not exist.
  if (!q.Step()) {
    ui::MessageDlg("ATENÇÃO: Situação Tributária não cadastrada!", ui::mtInformation, ui::mbOK);
    return false;
  }
  // Columns count from 0, so 1 is OPERACAO and 0 would be DESCRICAO. The code exists but is marked
  // "E", so it is refused with its own message and cleared.
  if (q.Column(1).AsString() == "E") {
    ui::MessageDlg("ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!", ui::mtInformation,
                   ui::mbOK);
    F("SITUACAO_TRIBUTARIA_PIS_COFINS").Clear();
    F("DESC_SITUACAO_PIS_COFIS").Clear();
    return false;
  }
  return true;
}

// --- series per company, the CT-e view -----------------------------------------------------------------

namespace {
// A series counts when it holds something other than blanks or 0.
bool SemSerie(const db::Field& f) { return EmBranco(f.AsString()) || Apara(f.AsString()) == "0"; }
}  // namespace

void TF_Entidade2_Transportadora::qryTransportadora_SerieBeforePost(db::DataSet& ds) {
  // The flag comes from the carrier, the series from the row being posted. With the flag at 1, a
  // row whose out-of-state series is blank or "0" is refused and Abort stops the post; with the
  // flag at 0 the same row goes through.
  if (F("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsInteger() == 1 && SemSerie(ds.FieldByName("SERIE_TRANSPORTE_FORA_ESTADO"))) {
    ui::MessageDlg("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
}

void TF_Entidade2_Transportadora::btnIncluirconfempresaClick(ui::Component*) {
  // The carrier is saved before the dialog opens, because the new row takes the carrier's key. If
  // saving fails, nothing is added.
  if (!btnIncluirconfempresa->Enabled() || !PostaTransportadora()) return;
  try {
    F_Entidade2_Transportadora_Serie->NovoRegistro(qryTransportadora_Serie);
  } catch (const std::exception&) {
  }
  // Both lists read the same table, so the MDF-e list is reopened to show the new row. This also
  // happens when the dialog ends in a std::exception.
  AbreSerieEmpresa();
}

void TF_Entidade2_Transportadora::btnAlterarconfempresaClick(ui::Component*) {
  // The order of the tests matters: with the button disabled or the list empty, the expression
  // stops before PostaTransportadora, so the carrier is not saved for nothing.
  if (!btnAlterarconfempresa->Enabled() || qryTransportadora_Serie.IsEmpty() || !PostaTransportadora()) return;
  try {
    F_Entidade2_Transportadora_Serie->AlteraRegistro(qryTransportadora_Serie);
  } catch (const std::exception&) {
  }
  AbreSerieEmpresa();
}

void TF_Entidade2_Transportadora::btnExcluirconfempresaClick(ui::Component*) {
  if (!btnExcluirconfempresa->Enabled() || qryTransportadora_Serie.IsEmpty() || !PostaTransportadora()) return;
  if (GetApplication()->MessageBox("Deseja excluir a Série?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    return;
  db::Query& q = qryTransportadora_Serie;
  // The MDF-e series decides between deleting and blanking. With SERIE_MDFE blank or "0" the row
  // is deleted; with "5" it stays and loses its two CT-e series.
  if (SemSerie(q.FieldByName("SERIE_MDFE"))) {
    q.Delete();
  } else {
    // The MDF-e tab still uses the row: only its CT-e series go.
    ui::MessageDlg("Atenção as Séries da empresa " + q.FieldByName("CODIGO_EMPRESA").AsString() +
                       " serão apenas modificadas para vazia, e não poderão ser excluídas," +
                       "pois existe série MDFe configurada para esta mesma empresa na aba \"Manifesto de Documentos Fiscais\"",
                   ui::mtInformation, ui::mbOK);
    q.Edit();
    q.FieldByName("SERIE_TRANSPORTE").Clear();
    q.FieldByName("SERIE_TRANSPORTE_FORA_ESTADO").Clear();
    // Blanking is not the check's business: the out-of-state series may go with the others.
    auto antes = q.BeforePost;
    // With UTILIZA_SERIE_TRAN_FORA_ESTADO at 1 the check would refuse the series just cleared, so
    // it is taken off for this one post. AfterPost stays in place and still applies the change.
    q.BeforePost = nullptr;
    try {
      q.Post();
    } catch (...) {
      // The check must be put back on the failing path as well, or later posts in this list would
      // run without it.
      q.BeforePost = antes;
      throw;
    }
    q.BeforePost = antes;
  }
  // Reopened after either outcome, since the row has gone from the table or changed in it.
  AbreSerieEmpresa();
}

void TF_Entidade2_Transportadora::cxgConfigEmpresaExit(ui::Component*) {
  const auto s = qryTransportadora_Serie.State();
  // Posts a row left open for editing before the lists are refreshed; AfterPost then writes it to
  // the database.
  if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) qryTransportadora_Serie.Post();
  AbreSerieEmpresa();
}

// --- MDF-e -----------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::cbxGerarManifestoClick(ui::Component*) {
  // Has its own switch, separate from the one of the CT-e boxes, so either group can be set by
  // code without running the other's handlers.
  if (!AcionaEventoCbxManifesto || !qryTransportadora.Active()) return;
  Edita();
  const bool ligado = cbxGerarManifesto->Checked();
  for (ui::DBEdit* e : {edtRNTRCManifesto, edtCategoriaPedido}) {
    e->SetReadOnly(!ligado);
    e->SetColor(ligado ? QColor(Qt::white) : ui::ReadOnlyColor());
  }
  cbxTipoEmitente->SetEnabled(ligado);
  // B_ExcluiSerieEmpresa is enabled here along with the rest, but AbreSerieEmpresa below sets it
  // again according to whether the list has rows. The loop therefore has to come before that call.
  for (ui::Control* c : std::initializer_list<ui::Control*>{cxGridSerieEmpresa, B_IncluiSerieEmpresa, B_ExcluiSerieEmpresa,
                                                            btnCategoriaPedido, cbGeraMdfeAutomatico})
    c->SetEnabled(ligado);
  F("MDFE_GERAR").SetAsInteger(ligado ? 1 : 0);
  if (ligado) {
    // A missing emitter type becomes 0, "Nenhum" in the list; a type already chosen is kept.
    if (F("TIPO_EMITENTE").IsNull()) F("TIPO_EMITENTE").SetAsInteger(0);
    AbreSerieEmpresa();
    return;
  }
  F("MDFE_SERIE").Clear();
  if (!F("TIPO_EMITENTE").IsNull()) F("TIPO_EMITENTE").SetAsInteger(0);  // 0 is stored as none: none stays
  F("SEQUENCIAL_CATEGORIA_PEDIDO").Clear();
  F("DESCRICAO_CATEGORIA_PEDIDO").Clear();
  // The counterpart of the test in chkGerarConhecimentoTransporteClick: whichever of the two
  // documents is switched off last clears the shared RNTRC.
  if (F("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger() == 0) F("RNTRC").Clear();
  F("GERA_MDFE_AUTOMATICO").SetAsInteger(0);
  // Once the list is closed, GravaSerieEmpresa returns without doing anything. The rows themselves
  // stay in the table, so the series per company are still there when the manifest is switched on
  // again.
  Q_SerieEmpresa.Close();
}

void TF_Entidade2_Transportadora::cbxTipoEmitenteCloseUp(ui::Component*) {
  if (!qryTransportadora.Active()) return;
  // Emitter type "2", no transport service, leaves no transporter type to choose: "NS" is stored
  // and the box is locked. With "0" or "1" the box is unlocked and the stored type is not touched.
  const bool semTransporte = cbxTipoEmitente->KeyValue() == "2";
  if (semTransporte) {
    Edita();
    F("TIPO_TRANSPORTADOR").SetAsString("NS");
  }
  cbxTipoTransportador->SetEnabled(!semTransporte);
}

void TF_Entidade2_Transportadora::btnCategoriaPedidoClick(ui::Component*) {
  if (!btnCategoriaPedido->Enabled()) return;
  Foca(edtCategoriaPedido);
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(std::string("SELECT ") + kPRG +
                                    " SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\""
                                    " FROM TALVO_VEN.CATEGORIA_PEDIDO WHERE MANIFESTO_ELETRONICO = 1"
                                    " ORDER BY SEQUENCIAL_CATEGORIA_PEDIDO",
                                1, 2, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  Edita();
  F("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(v);
  // Assigning the field does not bring the description with it; the exit handler looks it up as it
  // does for a typed code.
  edtCategoriaPedidoExit(edtCategoriaPedido);
}

void TF_Entidade2_Transportadora::edtCategoriaPedidoExit(ui::Component*) {
  // Passing through the field while the carrier is not being edited does no lookup and shows no
  // message.
  if (!Editando()) return;
  // The category is optional: a blank one shows "<Nenhuma>" and raises no error.
  if (EmBranco(F("SEQUENCIAL_CATEGORIA_PEDIDO").AsString())) {
    F("DESCRICAO_CATEGORIA_PEDIDO").SetAsString("<Nenhuma>");
    return;
  }
  // Applies the same MANIFESTO_ELETRONICO = 1 condition as the search list, so a category that
  // exists without that mark is refused just like an unknown one.
  const db::Value d = BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                 Apara(F("SEQUENCIAL_CATEGORIA_PEDIDO").AsString()), "MANIFESTO_ELETRONICO = 1");
  if (d.IsNull()) {
    ui::MessageDlg("Categoria inválida ou não cadastrada.", ui::mtWarning, ui::mbOK);
    F("DESCRICAO_CATEGORIA_PEDIDO").SetAsString("<Nenhuma>");
    Foca(edtCategoriaPedido);
    // Abort leaves by exception, so the assignment below is not reached and "<Nenhuma>" stays as
    // the description.
    ui::Abort();
  }
  F("DESCRICAO_CATEGORIA_PEDIDO").SetValue(d);
}

// --- series per company, the MDF-e view ------------------------------------------------------------------

void TF_Entidade2_Transportadora::AbreSerieEmpresa() {
  // Closed first so that the new carrier key takes effect and the rows are read again from the
  // table.
  Q_SerieEmpresa.Close();
  // When no carrier is open, 0 is bound in place of a key, so F is not read without a record.
  Q_SerieEmpresa.ParamByName("SEQUENCIAL_TRANSPORTADORA")
      .SetValue(qryTransportadora.Active() && !qryTransportadora.IsEmpty() ? F("SEQUENCIAL_TRANSPORTADORA").Value()
                                                                            : db::Value(0));
  Q_SerieEmpresa.Open();
  HabilitaExclusaoSerieEmpresa();
}

void TF_Entidade2_Transportadora::HabilitaExclusaoSerieEmpresa() {
  // Called after opening, after adding or deleting, and on each scroll, so the button follows the
  // list as it gains its first row or loses its last.
  B_ExcluiSerieEmpresa->SetEnabled(Q_SerieEmpresa.Active() && !Q_SerieEmpresa.IsEmpty());
}

void TF_Entidade2_Transportadora::GravaSerieEmpresa() {
  if (!Q_SerieEmpresa.Active()) return;
  const auto s = Q_SerieEmpresa.State();
  // A value still being typed has to be posted before the next line, because UpdatesPending is
  // asked about changes already in the cache.
  if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) Q_SerieEmpresa.Post();
  if (Q_SerieEmpresa.UpdatesPending()) Q_SerieEmpresa.ApplyOrCancelUpdates();
}

void TF_Entidade2_Transportadora::B_IncluiSerieEmpresaClick(ui::Component*) {
  if (!B_IncluiSerieEmpresa->Enabled()) return;
  // A carrier still being inserted is saved first and then put back into edit, so the user can go
  // on with the form. If saving fails, no company is offered.
  if (qryTransportadora.State() == db::DataSetState::Insert) {
    // The rows need their carrier in the database.
    if (!GravaTransportadora()) return;
    Edita();
  }
  // Read after the save above, so the search is made with the key of the stored carrier.
  const db::Value chave = F("SEQUENCIAL_TRANSPORTADORA").Value();
  // Offers companies that have no row for this carrier in the table. A company added on the CT-e
  // tab is therefore left out: its row is already in this list, and its MDF-e series is typed
  // there.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(std::string("SELECT ") + kPRG +
                                    " E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\""
                                    " FROM TALVO_FIS.EMPRESA E WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TRANSPORTADORA_CTE C"
                                    " WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND C.SEQUENCIAL_TRANSPORTADORA = :CARRIER)"
                                    " ORDER BY E.CODIGO_EMPRESA",
                                1, 1, 1, pgWordSearch, "", {{"CARRIER", chave}});
  if (v.IsNull()) return;
  if (!Q_SerieEmpresa.Active()) AbreSerieEmpresa();
  // Insert triggers AfterInsert, which fills in the row key and the carrier key, so only the
  // company remains to be set here.
  Q_SerieEmpresa.Insert();
  Q_SerieEmpresa.FieldByName("CODIGO_EMPRESA").SetValue(v);
  // The join supplies the name when the query is opened; for a row added by hand it has to be
  // looked up, or the grid would show it blank.
  Q_SerieEmpresa.FieldByName("RAZAO_SOCIAL")
      .SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", v.AsString()));
  // The row is posted to the cache with no series yet. The user types the series in the grid, and
  // GravaSerieEmpresa applies the row when the grid is left.
  Q_SerieEmpresa.Post();
  HabilitaExclusaoSerieEmpresa();
}

void TF_Entidade2_Transportadora::B_ExcluiSerieEmpresaClick(ui::Component*) {
  if (!B_ExcluiSerieEmpresa->Enabled() || Q_SerieEmpresa.IsEmpty()) return;
  if (GetApplication()->MessageBox("Excluir o Registro?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    return;
  db::Query& q = Q_SerieEmpresa;
  // Both CT-e series must be blank or "0" for the row to be deleted. With SERIE_TRANSPORTE "1" and
  // no out-of-state series, the row stays and loses only SERIE_MDFE.
  if (SemSerie(q.FieldByName("SERIE_TRANSPORTE")) && SemSerie(q.FieldByName("SERIE_TRANSPORTE_FORA_ESTADO"))) {
    q.Delete();
  } else {
    // The CT-e tab still uses the row: only its MDF-e series goes.
    ui::MessageDlg("Atenção a Série MDFe da empresa " + q.FieldByName("CODIGO_EMPRESA").AsString() +
                       " será apenas modificada para vazia, e não poderá ser excluída " +
                       "pois existe série configurada para esta mesma empresa na aba \"Conhecimento de Transporte\"",
                   ui::mtInformation, ui::mbOK);
    q.Edit();
    q.FieldByName("SERIE_MDFE").Clear();
    q.Post();
  }
  // Needed after both branches, because this list has no event that applies a delete or a post by
  // itself.
  q.ApplyOrCancelUpdates();
  // The CT-e view shows the same rows.
  qryTransportadora_Serie.Close();
  // Opening reads the row as it now stands, so a later change on the CT-e tab does not write the
  // removed MDF-e series back.
  qryTransportadora_Serie.Open();
  HabilitaExclusaoSerieEmpresa();
}

void TF_Entidade2_Transportadora::cxGridSerieEmpresaExit(ui::Component*) {
  // Must run before the CT-e list is reopened; otherwise that list would read the old SERIE_MDFE
  // and store it again with its next update.
  GravaSerieEmpresa();
  qryTransportadora_Serie.Close();
  qryTransportadora_Serie.Open();
}
