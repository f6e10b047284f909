/*
 * Shows and edits the single TALVO_VEN.TRANSPORTADORA row of the entity open in the entity detail,
 * together with its freight, insurance, series and CND lists. The constructor builds the controls,
 * the SQL and the event wiring; FormCreate then opens the configuration and the carrier row, and
 * FormShow opens the lists and sets which controls are enabled. Edits stay in the cached query
 * until GravaTransportadora posts them, which runs the checks of QryTransportadoraBeforePost, and
 * applies them along with the entity's role row. F_Entidade2_Detalhe must be open throughout,
 * since the key and the defaults are read from it.
 */
#include "registry/roles/U_Entidade2_Transportadora.h"

#include "registry/PerguntaGravar.h"

#include <QString>
#include <stdexcept>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/roles/U_Entidade2_Transportadora_CND.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/roles/U_Entidade2_Transportadora_Seguro.h"
#include "registry/roles/U_Entidade2_Transportadora_Serie.h"

// Set at the end of the constructor and cleared by the destructor, so it is null whenever no
// carrier screen has been fully built.
TF_Entidade2_Transportadora* F_Entidade2_Transportadora = nullptr;

using cliente_tela::Botao;
using cliente_tela::Coluna;
using cliente_tela::Edit;
using cliente_tela::EmBranco;
using cliente_tela::Item;
using cliente_tela::Rotulo;
using cliente_tela::Texto;

namespace {

// An SQL comment placed inside the statement texts; it has no effect on their result.
const char* const kPRG = "/*PRG # 4372*/";

// The columns both statements of the carrier row write (the insert also the key and the entity).
const char* const kColunas[] = {
    "RAZAO_SOCIAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "CEP", "UF", "CGC", "TIPO_PESSOA", "INSCRICAO_ESTADUAL",
    "TELEFONE", "FAX", "PLACA_VEICULO", "UF_PLACA", "CAPACIDADE_CARGA", "CAPACIDADE_M3", "ID_ENTIDADE_GERENTE",
    "CODIGO_CONTA_CONTABIL", "ID_CALCULO_FRETE_COMPRA", "GERA_CTRC", "ESPECIE", "SERIE", "SEQUENCIAL_CATEGORIA_ENTRADA",
    "NATUREZA_OPERACAO_DE", "NATUREZA_OPERACAO_FE", "ACEITA_OBS_SUBCONTRATO", "DESCONTAR_TAXA_MONITORAMENTO",
    "TAXA_MONITORAMENTO", "FORMA_DESCONTO", "TIPO_COMESTIVEL", "TIPO_NAO_COMESTIVEL", "ENVIAR_EMAIL_TRANSPORTADORA",
    "ID_AUTO_TEXTO", "GERAR_CONHECIMENTO_TRANSPORTE", "SERIE_TRANSPORTE", "UTILIZA_SERIE_TRAN_FORA_ESTADO",
    "SERIE_TRANSPORTE_FORA_ESTADO", "SITUACAO_TRIBUTARIA_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "MDFE_GERAR",
    "MDFE_SERIE", "TIPO_EMITENTE", "TIPO_TRANSPORTADOR", "SEQUENCIAL_CATEGORIA_PEDIDO", "GERA_MDFE_AUTOMATICO",
    "UTILIZA_SISTEMA_MONITORAMENTO", "SUBCONTRATADO", "TIPO_SUBCONTRATACAO", "EMPRESA_LOCAL_PAGAR",
    "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR", "CODIGO_BANCO", "NUMERO_CARTAO", "TIPO_CARTAO", "NUMERO_CONTROLE",
    "STATUS", "PORTADOR_NOME", "PORTADOR_CPF", "PORTADOR_RG", "PORTADOR_DATA_NASCIMENTO", "OPERADORA_CELULAR",
    "TIPO_PROPRIEDADE", "RESIDE_DESDE"};

// The detail's live query, not a copy: values read through it follow the detail's current record.
// The exception turns a screen opened without the detail into a clear error instead of a null
// dereference.
db::Query& Entidade() {
  if (!F_Entidade2_Detalhe) throw std::logic_error("TF_Entidade2_Transportadora: the entity detail is not open");
  return F_Entidade2_Detalhe->qryEntidade;
}

}  // namespace

// Selects the item whose key equals chave, with an empty chave looked up as "0". With the keys
// "0", "1", "2", a chave of "2" selects index 2 and an empty one index 0. A key that is not in the
// list falls back to the first item, and an empty list leaves nothing selected (-1).
void registro::MostraChave(ui::DBLookupComboBox* caixa, const std::string& chave) {
  const auto& lista = caixa->List();
  for (size_t i = 0; i < lista.size(); ++i)
    if (lista[i].key == (chave.empty() ? "0" : chave)) return caixa->SetItemIndex(static_cast<int>(i));
  caixa->SetItemIndex(lista.empty() ? -1 : 0);
}

// --- construction -----------------------------------------------------------------------------

TF_Entidade2_Transportadora::TF_Entidade2_Transportadora(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Transportadora") {
  SetCaption("Detalhes Transportadora");
  SetClientSize(900, 600);
  // All the queries share the one database object whose transaction GravaTransportadora opens or
  // joins, so the carrier row is written inside that transaction.
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&qryTransportadora, &Q_Rateio_Frete_Compra, &Q_Transportadora_Frete_Venda,
                       &qryTransportadora_Serie, &Q_SerieEmpresa, &qryTransportadora_Seguro, &qryCND, &qryConfig})
    q->SetDatabase(base);

  // Each name becomes "T.NAME, " with the trailing comma, so the text can stand directly before
  // T.RNTRC in the SELECT. Adding a name to kColunas therefore adds it to the SELECT, the INSERT
  // and the UPDATE at once, and the table must have that column.
  std::string colunas;
  for (const char* c : kColunas) colunas += std::string("T.") + c + ", ";
  qryTransportadora.SetCachedUpdates(true);
  // The SELECT joins many tables, so the writes go through the explicit statements of
  // updTransportadora, which name the carrier table alone.
  qryTransportadora.SetUpdateObject(&updTransportadora);
  // The joins are LEFT joins so that a carrier with none of these references still comes back as a
  // row. The joined columns are display values, but some are also typed by the user: NUMERO_CONTA,
  // CODIGO_ESPECIE and CODIGO_GERENTE hold visible codes that neither write statement stores.
  // QryTransportadoraBeforePost translates them into CODIGO_CONTA_CONTABIL, ESPECIE_TITULO_PAGAR
  // and ID_ENTIDADE_GERENTE, which are stored.
  qryTransportadora.SQL().SetLines({
      std::string("SELECT ") + kPRG + " T.SEQUENCIAL_TRANSPORTADORA, T.ID_ENTIDADE, " + colunas,
      "       T.RNTRC, T.RNTRC_DATA_VALIDADE, T.RNTRC_SITUACAO, T.ID_CALCULO_FRETE,",
      "       CF.DESCRICAO DESCRICAO_CALCULO_FRETE, CFC.DESCRICAO DESCRICAO_CALCULO_FRETE_COMPRA,",
      "       CC.CONTA NUMERO_CONTA, CC.DESCRICAO_CONTA DESCRICAO_CONTA_CONTABIL, CNE.DESCRICAO DESCRICAO_CATEGORIA,",
      "       NDE.NOME NOME_NATUREZA_DE, NFE.NOME NOME_NATUREZA_FE, SPC.DESCRICAO DESC_SITUACAO_PIS_COFIS,",
      "       EMP.RAZAO_SOCIAL DESCRICAO_LOCAL_PAGAR, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,",
      "       EM.DESCRICAO DESCRICAO_EMPENHO, G.CODIGO_ENTIDADE CODIGO_GERENTE, G.NOME NOME_GERENTE,",
      "       CP.DESCRICAO DESCRICAO_CATEGORIA_PEDIDO, AT.NOME DESCRICAO_AUTO_TEXTO, B.NOME DESCRICAO_BANCO",
      "  FROM TALVO_VEN.TRANSPORTADORA T",
      "  LEFT JOIN TALVO_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE",
      "  LEFT JOIN TALVO_VEN.CALCULO_FRETE CFC ON CFC.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE_COMPRA",
      "  LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = T.CODIGO_CONTA_CONTABIL",
      "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CNE ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA",
      "  LEFT JOIN TALVO_MAT.NATUREZA_OPERACAO NDE ON NDE.CODIGO_NATUREZA_OPERACAO = T.NATUREZA_OPERACAO_DE",
      "  LEFT JOIN TALVO_MAT.NATUREZA_OPERACAO NFE ON NFE.CODIGO_NATUREZA_OPERACAO = T.NATUREZA_OPERACAO_FE",
      "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SPC",
      "         ON SPC.CODIGO_SITUACAO_PIS_COFINS = T.SITUACAO_TRIBUTARIA_PIS_COFINS",
      "  LEFT JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.EMPRESA_LOCAL_PAGAR",
      "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.ESPECIE_TITULO_PAGAR",
      "  LEFT JOIN TALVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO_PAGAR",
      "  LEFT JOIN TALVO_VEN.ENTIDADE G ON G.ID_ENTIDADE = T.ID_ENTIDADE_GERENTE",
      "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = T.SEQUENCIAL_CATEGORIA_PEDIDO",
      "  LEFT JOIN TALVO.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = T.ID_AUTO_TEXTO",
      "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO",
      " WHERE T.ID_ENTIDADE = :ID_ENTIDADE"});
  {
    // Here the comma leads, because RNTRC already stands first in the lists. RAZAO_SOCIAL gives ",
    // RAZAO_SOCIAL" in cols, ", :RAZAO_SOCIAL" in vals and ", RAZAO_SOCIAL = :RAZAO_SOCIAL" in
    // sets. Building the three in one loop keeps the INSERT's columns and values in the same
    // order.
    std::string cols, vals, sets;
    for (const char* c : kColunas) {
      cols += std::string(", ") + c;
      vals += std::string(", :") + c;
      sets += std::string(", ") + c + " = :" + c;
    }
    updTransportadora.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                                        " INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RNTRC" +
                                        cols + ") VALUES (:SEQUENCIAL_TRANSPORTADORA, :ID_ENTIDADE, :RNTRC" + vals + ")");
    // The row is found by the key it was read with (the OLD_ parameter). The key and ID_ENTIDADE
    // are not in the SET list, so an update cannot move a carrier row to another entity.
    updTransportadora.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_VEN.TRANSPORTADORA SET RNTRC = :RNTRC" +
                                        sets + " WHERE SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA");
  }
  qryConfig.SQL().SetText(std::string("SELECT ") + kPRG +
                          " CTE_VALIDA_CAD_SUBCONTRATADO, CTE_CODIGO_EMPENHO_CIOT, CTE_CODIGO_EMPENHO_CF,"
                          " CTE_ESPECIE_TITULO_CIOT, CTE_EMPRESA_TITULO_CIOT, CTE_ESPECIE_TITULO_CF, CTE_EMPRESA_TITULO_CF"
                          " FROM TALVO.CONFIG_TALVO");

  // --- screen ---
  B_Novo->SetVisible(false);
  // The screen holds one carrier row per entity, and Edita inserts it when it is missing, so
  // "Novo" has no use here. The button is hidden and given no width, the menu item is hidden, and
  // the button's handler is replaced below by one that does nothing.
  B_Novo->SetWidth(0);
  Novo1->Visible = false;
  CriaCabecalho();
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  // The component is owned by the form but placed in the page control it is given, so the same
  // helper serves the outer tabs and the nested ones.
  auto aba = [this](ui::PageControl* pc, const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, pc);
    t->SetCaption(titulo);
    return t;
  };
  tsFreteCompra = aba(PageControl1, "tsFreteCompra", "Frete Compra");
  tsFreteVenda = aba(PageControl1, "tsFreteVenda", "Frete Venda");
  tsConhecimento = aba(PageControl1, "tsConhecimento", "Conhecimento de Transporte");
  tsManifesto = aba(PageControl1, "tsManifesto", "Manifesto de Documentos Fiscais");
  tsMonitoramento = aba(PageControl1, "tsMonitoramento", "Monitoramento Viagem");
  PageControlFrete = new ui::PageControl(this, "PageControlFrete", tsFreteVenda);
  PageControlFrete->SetAlign(ui::Align::Client);
  tsFrete = aba(PageControlFrete, "tsFrete", "Frete");
  tsSubcontratacao = aba(PageControlFrete, "tsSubcontratacao", "Subcontratação");
  PageControlCTe = new ui::PageControl(this, "PageControlCTe", tsConhecimento);
  PageControlCTe->SetAlign(ui::Align::Client);
  tsCTeGeral = aba(PageControlCTe, "tsCTeGeral", "Geral");
  tsSeguro = aba(PageControlCTe, "tsSeguro", "Seguro");
  tsCND = aba(PageControlCTe, "tsCND", "CND");
  PageControlGeral = new ui::PageControl(this, "PageControlGeral", tsCTeGeral);
  PageControlGeral->SetAlign(ui::Align::Client);
  tsGeral = aba(PageControlGeral, "tsGeral", "Geral");
  tsConfigEmpresa = aba(PageControlGeral, "tsConfigEmpresa", "Configuração por Empresa");
  // These builders come after the tab sheets because the sheets are the parents their controls are
  // placed in. The event wiring further down in turn needs the controls they create, such as
  // DBEdit2 and dbeBanco.
  CriaFreteCompra();
  CriaFreteVenda();
  CriaSubcontratacao();
  CriaConhecimento();
  CriaManifesto();
  cbUtilizaSistemaMonitoramento = new ui::DBCheckBox(this, "cbUtilizaSistemaMonitoramento", tsMonitoramento);
  cbUtilizaSistemaMonitoramento->SetCaption("Realizar Integração Automática com Sistema de Monitoramento");
  cbUtilizaSistemaMonitoramento->SetBounds(8, 12, 480, 18);
  cbUtilizaSistemaMonitoramento->SetField(ui::BindField(&DsqryTransportadora, "UTILIZA_SISTEMA_MONITORAMENTO"));
  CriaListas();

  // --- events ---
  OnCreate = ui::Handler(this, &TF_Entidade2_Transportadora::FormCreate);
  // The handler already set by the base form is kept and runs first; assigning OnShow without it
  // would drop the base class's own work on show.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::B_GravaClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::B_SairClick);
  Sair1->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::B_SairClick);
  B_Novo->OnClick = [](ui::Component*) {};
  PageControl1->OnChange = ui::Handler(this, &TF_Entidade2_Transportadora::PageControl1Change);
  qryTransportadora.AfterOpen = [this](db::DataSet& ds) { QryTransportadoraAfterOpen(ds); };
  // The two flags let the handlers of the unbound check boxes act. They go on when the row enters
  // insert or edit and off once it is posted, so setting a box from code while the row is merely
  // being read does not count as a user's change.
  qryTransportadora.AfterInsert = [this](db::DataSet& ds) {
    QryTransportadoraAfterInsert(ds);
    AcionaEventoChkBox = AcionaEventoCbxManifesto = true;
  };
  qryTransportadora.AfterEdit = [this](db::DataSet&) { AcionaEventoChkBox = AcionaEventoCbxManifesto = true; };
  qryTransportadora.AfterPost = [this](db::DataSet&) { AcionaEventoChkBox = AcionaEventoCbxManifesto = false; };
  qryTransportadora.BeforePost = [this](db::DataSet& ds) { QryTransportadoraBeforePost(ds); };
  // Both events are needed: a state change covers entering insert or leaving edit, while a data
  // change covers typing inside a row that is already in edit.
  DsqryTransportadora.OnStateChange = [this](db::DataSource&) { HabilitaGrava(); };
  DsqryTransportadora.OnDataChange = [this](db::DataSource&, db::Field*) { HabilitaGrava(); };
  btnGerente->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnGerenteClick);
  edtGerente->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::edtGerenteExit);
  // One handler serves all these edits and tells them apart by the sender. An edit added here
  // without a branch of its own in CodigoKeyDown opens the paying company's lookup on F3.
  for (ui::DBEdit* e : {edtGerente, DBEdit2, DBEdit5, DBEdit6, DBEdit7, edtAutoTextoTransp, dbeEmpresaLocalPag,
                        dbeEspecieTituloPag, dbeContaContabilPag, dbeBanco, dbeNumeroCartao, dbeNumeroControle,
                        dbePortadorNome, dbePortadorRG, dbePortadorCPF, edtSituacaoTributariaPisCofins,
                        edtCategoriaPedido})
    e->OnKeyDown = [this](ui::Component* s, int& key, int shift) { CodigoKeyDown(s, key, shift); };
  F_Entidade2_Transportadora = this;
}

TF_Entidade2_Transportadora::~TF_Entidade2_Transportadora() {
  // The comparison matters when a second screen was made before this one was destroyed: the
  // pointer then belongs to the newer screen and must stay.
  if (F_Entidade2_Transportadora == this) F_Entidade2_Transportadora = nullptr;
}

void TF_Entidade2_Transportadora::CriaCabecalho() {
  pnlCabecalho = new ui::Panel(this, "pnlCabecalho", this);
  pnlCabecalho->SetAlign(ui::Align::Top);
  pnlCabecalho->SetHeight(62);
  QWidget* p = pnlCabecalho;
  Rotulo(this, p, "lbEntidade", "Entidade", 8, 4);
  auto* codigo = new ui::Label(this, "lbCodigoEntidade", p);
  codigo->SetBounds(8, 22, 60, 14);
  auto* nome = new ui::Label(this, "lbNomeEntidade", p);
  nome->SetBounds(70, 22, 250, 14);
  // The code and name are plain labels filled once, while the screen is built; they do not follow
  // later changes in the detail. Without an open detail they stay empty instead of Entidade()
  // raising here.
  if (F_Entidade2_Detalhe) {
    codigo->SetCaption(Entidade().FieldByName("CODIGO_ENTIDADE").AsString());
    nome->SetCaption(Entidade().FieldByName("NOME").AsString());
  }
  Rotulo(this, p, "lbPlaca", "Placa Veículo / UF", 330, 4, 130);
  edtPlaca = Edit(this, p, "edtPlaca", &DsqryTransportadora, "PLACA_VEICULO", 330, 20, 80);
  edtPlaca->SetCharCase(ui::CharCase::Upper);
  edtUfPlaca = Edit(this, p, "edtUfPlaca", &DsqryTransportadora, "UF_PLACA", 414, 20, 34);
  edtUfPlaca->SetCharCase(ui::CharCase::Upper);
  edtUfPlaca->SetMaxLength(2);
  Rotulo(this, p, "lbCapacidade", "Capacidade Carga", 460, 4, 130);
  edtCapacidadeKg = Edit(this, p, "edtCapacidadeKg", &DsqryTransportadora, "CAPACIDADE_CARGA", 460, 20, 70);
  Rotulo(this, p, "lbKg", "Kg", 532, 24, 20);
  edtCapacidadeM3 = Edit(this, p, "edtCapacidadeM3", &DsqryTransportadora, "CAPACIDADE_M3", 552, 20, 60);
  Rotulo(this, p, "lbM3", "m³", 614, 24, 20);
  Rotulo(this, p, "lbGerente", "Gerente", 640, 4);
  edtGerente = Edit(this, p, "edtGerente", &DsqryTransportadora, "CODIGO_GERENTE", 640, 20, 60);
  btnGerente = Botao(this, p, "btnGerente", "...", 702, 20);
  lbNomeGerente = Texto(this, p, "lbNomeGerente", &DsqryTransportadora, "NOME_GERENTE", 640, 42, 250);
}

// --- helpers ------------------------------------------------------------------------------------

db::Value TF_Entidade2_Transportadora::config(const char* coluna) const {
  // The cast is there because the query's methods are called from a const method; nothing is
  // changed through it. With the query closed or without a row an empty value comes back, so
  // callers can ask before FormCreate has opened it.
  auto& q = const_cast<db::Query&>(qryConfig);
  if (!q.Active() || q.IsEmpty()) return {};
  return q.FieldByName(coluna).Value();
}

bool TF_Entidade2_Transportadora::Editando() const {
  const auto s = qryTransportadora.State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TF_Entidade2_Transportadora::Edita() {
  // Does nothing on a closed query or a row already in edit, so callers may call it before each
  // field change. For an entity without a carrier row it starts an insert, and
  // QryTransportadoraAfterInsert then fills the new row from the entity.
  if (Editando() || !qryTransportadora.Active()) return;
  if (qryTransportadora.IsEmpty())
    qryTransportadora.Insert();
  else
    qryTransportadora.Edit();
}

void TF_Entidade2_Transportadora::Foca(ui::Control* c) {
  // Focus is moved only to a control that can take it: one on a hidden tab or one disabled is left
  // alone, so a refusal still gets through without its focus change.
  if (!c || !c->Visible() || !c->Enabled() || ActiveControl() == c) return;
  FocaControle(c);
}

void TF_Entidade2_Transportadora::Recusa(const std::string& texto, ui::MsgDlgType tipo, ui::Control* foco,
                                          bool seNaoFocado) {
  // This never returns to the caller: ui::Abort raises EAbort after the message has been shown.
  // The checks below rely on that and go straight on after a call to Recusa, without a return.
  ui::MessageDlg(texto, tipo, ui::mbOK);
  if (foco && (!seNaoFocado || ActiveControl() != foco)) Foca(foco);
  ui::Abort();
}

void TF_Entidade2_Transportadora::CodigoKeyDown(ui::Component* sender, int& key, int) {
  // F3 presses the lookup button that belongs to the edit; other keys pass through unchanged.
  if (key != Qt::Key_F3) return;
  ui::SpeedButton* b = nullptr;
  if (sender == edtGerente) b = btnGerente;
  else if (sender == DBEdit2) b = b_calculo_frete1;
  else if (sender == DBEdit5) b = b_categoria;
  else if (sender == DBEdit6) b = b_natureza_de;
  else if (sender == DBEdit7) b = b_natureza_fe;
  else if (sender == edtAutoTextoTransp) b = btnAutoTextoTransp;
  else if (sender == dbeEspecieTituloPag) b = btnPesquisaEspecieTituloPag;
  else if (sender == dbeContaContabilPag) b = btnPesquisaContaContabilPag;
  else if (sender == dbeBanco) b = btnPesquisaBanco;
  else if (sender == edtSituacaoTributariaPisCofins) b = btnPesquisaSituacaoTributariaPisCofins;
  else if (sender == edtCategoriaPedido) b = btnCategoriaPedido;
  else b = btnPesquisaEmpresaLocalPag;  // the card and holder edits share the paying company's lookup
  // A disabled button is not pressed, so F3 cannot open a lookup for a part of the screen that is
  // switched off.
  if (b && b->Enabled()) b->Click();
}

// --- creation, show, close --------------------------------------------------------------------

void TF_Entidade2_Transportadora::FormCreate(ui::Component*) {
  qryConfig.Close();
  qryConfig.Open();
  // The flags go off before the row is opened, so that loading it does not set off the boxes'
  // handlers; FormShow turns them on once the boxes match the row.
  AcionaEventoChkBox = AcionaEventoCbxManifesto = false;
  qryTransportadora.Close();
  qryTransportadora.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  qryTransportadora.Open();
  MASK_CPF = LeConfiguracao("mascara_cpf").AsString();
  // The mask is put on the field after the query is open, as the field is looked up by name in the
  // opened result.
  qryTransportadora.FieldByName("PORTADOR_CPF").EditMask = MASK_CPF;
  const db::Value cnpj = DataModule_Library->Database1.Session().QueryValue(
      std::string("SELECT ") + kPRG + " CGC FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
      {{"E", db::Value(EmpresaAtual())}});
  // A null CGC has two possible causes, and the count separates them. If the company exists with
  // no CGC, the count is 1 and the screen goes on with an empty CNPJ_Empresa; if there is no such
  // company, the count is 0 and creation is aborted.
  if (cnpj.IsNull() && DataModule_Library->Database1.Session()
                               .QueryValue("SELECT COUNT(*) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                           {{"E", db::Value(EmpresaAtual())}})
                               .AsInteger() == 0)
    ui::Abort();  // no current company: the screen is not made
  CNPJ_Empresa = cnpj.AsString();
  // The three child dialogs are owned by this form and are reached through their global pointers,
  // so they must exist before the user can open a list row. The CND dialog is also tied to this
  // screen's qryCND.
  F_Entidade2_Transportadora_Seguro = ui::Form::Create<TF_Entidade2_Transportadora_Seguro>(this);
  F_Entidade2_Transportadora_Serie = ui::Form::Create<TF_Entidade2_Transportadora_Serie>(this);
  F_Entidade2_Transportadora_CND = ui::Form::Create<TF_Entidade2_Transportadora_CND>(this);
  F_Entidade2_Transportadora_CND->Liga(qryCND);
  PageControl1->SetActivePage(tsFreteCompra);
  rdgTipoSubcontratoClick(rdgTipoSubcontrato);
}

void TF_Entidade2_Transportadora::AbreListas() {
  // Without a carrier row the lists are opened with key 0 instead of being left closed, so the
  // grids have an open query in both cases.
  const db::Value chave = qryTransportadora.IsEmpty() ? db::Value(0) : F("SEQUENCIAL_TRANSPORTADORA").Value();
  for (db::Query* q : {&Q_Rateio_Frete_Compra, &Q_Transportadora_Frete_Venda, &qryTransportadora_Seguro,
                       &qryTransportadora_Serie, &qryCND}) {
    // The parameter is changed while the query is closed and takes effect on the reopening;
    // calling this again therefore re-reads all five lists.
    q->Close();
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA").SetValue(chave);
    q->Open();
  }
}

// The order matters: lists and dependent controls first, then the unbound boxes while the flags
// are off, then the flags, and last the enabling for an active or inactive entity.
void TF_Entidade2_Transportadora::FormShow(ui::Component*) {
  // The plate as the invoices store it ("QAZ2E45"): letters, digits, at most seven (a mask with a blank
  // would show the stored plates empty and write them back so).
  edtPlaca->SetMaxLength(Entidade().FieldByName("CODIGO_PAIS").AsInteger() == 55 ? 7 : 6);
  HabilitaCTRC(!qryTransportadora.IsEmpty() && F("GERA_CTRC").AsInteger() == 1);
  AbreListas();
  lbDicaFreteVenda->SetCaption(" ");
  PageControl1->SetActivePage(tsFreteCompra);
  PageControlGeral->SetActivePage(tsGeral);
  PageControlCTe->SetActivePage(tsCTeGeral);
  PageControlFrete->SetActivePage(tsFrete);
  HabilitaMonitoramento(!qryTransportadora.IsEmpty() && F("DESCONTAR_TAXA_MONITORAMENTO").AsInteger() == 1);
  cbxSubcontratadoClick(cbxSubcontratado);
  rdgTipoSubcontratoClick(rdgTipoSubcontrato);
  // The unbound boxes follow the row while their handlers are still off.
  chkGerarConhecimentoTransporte->SetChecked(!qryTransportadora.IsEmpty() &&
                                             F("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger() == 1);
  ckbUtilizaSerieForaDoEstado->SetChecked(!qryTransportadora.IsEmpty() &&
                                          F("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsInteger() == 1);
  cbxGerarManifesto->SetChecked(!qryTransportadora.IsEmpty() && F("MDFE_GERAR").AsInteger() == 1);
  AcionaEventoChkBox = AcionaEventoCbxManifesto = true;
  controlaCheckEnvEmail();
  const bool ativa = Entidade().FieldByName("ATIVA").AsInteger() != 0;
  // This goes over the whole form and overrides the finer states set above. For an active entity
  // the dependent controls are therefore set again just below; for an inactive one only "Sair" is
  // enabled again, so the screen can be left.
  HabilitaControles(this, ativa);
  if (ativa) {
    HabilitaGrava();
    // The dependent controls of the unbound boxes are set when their tab is first opened.
    HabilitaCTRC(!qryTransportadora.IsEmpty() && F("GERA_CTRC").AsInteger() == 1);
    HabilitaMonitoramento(!qryTransportadora.IsEmpty() && F("DESCONTAR_TAXA_MONITORAMENTO").AsInteger() == 1);
    controlaCheckEnvEmail();
    cbxSubcontratadoClick(cbxSubcontratado);
  } else {
    B_Sair->SetEnabled(true);
  }
  // The transporter type can be chosen only for an active entity, and not while TIPO_EMITENTE is
  // "2". It comes after the general enabling, which would otherwise undo it.
  cbxTipoTransportador->SetEnabled(ativa && !(!qryTransportadora.IsEmpty() && F("TIPO_EMITENTE").AsString() == "2"));
  LePermissaoSeguro();
  AbreSerieEmpresa();
}

// "Grava" while the row holds something to save: a new carrier row, or a change of the stored
// one (the tab changes run the boxes' handlers, which put the row into edit without changing it).
void TF_Entidade2_Transportadora::HabilitaGrava() {
  // Each of the three conditions covers a case the others miss. After PostaTransportadora, for
  // example, the row is back in edit with nothing newly changed, yet the posted change still waits
  // in the cache, and UpdatesPending keeps "Grava" enabled.
  const bool gravavel = qryTransportadora.Active() &&
                        (qryTransportadora.State() == db::DataSetState::Insert || qryTransportadora.RecordChanged() ||
                         qryTransportadora.UpdatesPending());
  B_Grava->SetEnabled(gravavel);
  Grava1->Enabled = gravavel;
}

void TF_Entidade2_Transportadora::FormCloseQuery(ui::Component*, bool& canClose) {
  // The question is asked only while the row is in insert or edit. After a successful save the row
  // is no longer being edited, so the Close in B_GravaClick passes without a question, while
  // leaving through "Sair" during an edit brings it up.
  if (!Editando()) return;
  registro::PerguntaGravarAoFechar(
      *this, qryTransportadora, [this] { return GravaTransportadora(); },
      [this] { registro::DescartaAlteracoes(qryTransportadora); }, canClose);
}

void TF_Entidade2_Transportadora::FormClose(ui::Component*, ui::CloseAction&) {
  qryTransportadora.Close();
  // A list row still being typed is written.
  for (db::Query* q : {&Q_Rateio_Frete_Compra, &Q_Transportadora_Frete_Venda}) {
    const auto s = q->State();
    if (q->Active() && (s == db::DataSetState::Edit || s == db::DataSetState::Insert)) {
      // A list row that its own checks refuse ends in EAbort, which is swallowed so that the
      // screen can still close; other errors, such as one from the database, go on to the caller.
      try {
        q->Post();
      } catch (const ui::EAbort&) {
      }
    }
  }
}

void TF_Entidade2_Transportadora::B_GravaClick(ui::Component*) {
  ExecutaOnExit(*this, true);
  // The company series go first because the MDF-e check in QryTransportadoraBeforePost counts
  // stored rows, not what the grid shows.
  GravaSerieEmpresa();
  // A refused check or a database error leaves by exception, so the modal result is not set and
  // the screen stays open with the user's data.
  if (!GravaTransportadora()) return;
  SetModalResult(ui::mrOk);
  Close();
}

void TF_Entidade2_Transportadora::B_SairClick(ui::Component*) {
  // Close still passes through FormCloseQuery, so a row in edit is not dropped without the
  // question.
  SetModalResult(ui::mrCancel);
  Close();
}

void TF_Entidade2_Transportadora::PageControl1Change(ui::Component*) {
  // The boxes' own click handlers are called to bring the controls that depend on them in line
  // with the box each time their tab is opened.
  if (PageControl1->ActivePage() == tsConhecimento) {
    chkGerarConhecimentoTransporteClick(chkGerarConhecimentoTransporte);
  } else if (PageControl1->ActivePage() == tsManifesto) {
    cbxGerarManifestoClick(cbxGerarManifesto);
  } else if (PageControl1->ActivePage() == tsFreteVenda) {
    PageControlFrete->SetActivePage(tsFrete);
    DBGrid2->SetFocusedColumnIndex(0);
  }
}

// --- the carrier row ------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::QryTransportadoraAfterOpen(db::DataSet& ds) {
  // Mandatory fields are enforced by QryTransportadoraBeforePost with its own messages, so the
  // generic required check of the fields is turned off at each opening.
  for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  // The zeros in the format keep at least one digit before the decimal mark and two after it, so a
  // rate of 0 still shows as zero with two decimals.
  for (const char* c : {"TAXA_MONITORAMENTO", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
    ds.FieldByName(c).DisplayFormat = "##,###,##0.00";
  MostraListasCartao();
}

// Copies the entity's name, address and documents into the carrier row as they are at this moment;
// later changes to the entity do not reach the row from here.
void TF_Entidade2_Transportadora::QryTransportadoraAfterInsert(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Query& e = Entidade();
  f("ID_ENTIDADE").SetValue(e.FieldByName("ID_ENTIDADE").Value());
  // The key is not generated: it is the entity's own code, so a second carrier row for the same
  // entity would get the same key. The lists opened by AbreListas are tied to this value.
  f("SEQUENCIAL_TRANSPORTADORA").SetValue(e.FieldByName("CODIGO_ENTIDADE").Value());
  f("RAZAO_SOCIAL").SetValue(e.FieldByName("NOME").Value());
  for (const char* c : {"ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "CEP", "UF"}) f(c).SetValue(e.FieldByName(c).Value());
  f("CGC").SetValue(e.FieldByName("CPF_CNPJ").Value());
  f("TIPO_PESSOA").SetValue(e.FieldByName("TIPO_ENTIDADE").Value());  // how the invoices mask the document
  f("INSCRICAO_ESTADUAL").SetValue(e.FieldByName("RG_INSCRICAO").Value());
  f("TELEFONE").SetValue(e.FieldByName("FONE").Value());
  f("FAX").SetValue(e.FieldByName("FAX").Value());
  // Flags and amounts start at 0 instead of null, so a new row stores an explicit "no" for options
  // the user leaves untouched.
  for (const char* c : {"CAPACIDADE_CARGA", "CAPACIDADE_M3", "GERA_CTRC", "DESCONTAR_TAXA_MONITORAMENTO",
                        "TAXA_MONITORAMENTO", "TIPO_COMESTIVEL", "TIPO_NAO_COMESTIVEL", "GERAR_CONHECIMENTO_TRANSPORTE",
                        "SUBCONTRATADO", "MDFE_GERAR", "GERA_MDFE_AUTOMATICO", "ENVIAR_EMAIL_TRANSPORTADORA",
                        "UTILIZA_SERIE_TRAN_FORA_ESTADO", "UTILIZA_SISTEMA_MONITORAMENTO"})
    f(c).SetAsInteger(0);
  f("ACEITA_OBS_SUBCONTRATO").SetAsInteger(1);
  f("FORMA_DESCONTO").SetAsString("R");
  f("TIPO_TRANSPORTADOR").SetAsString("NS");
}

// Runs on each Post of the carrier row, from the save as well as from PostaTransportadora. The
// checks go in a fixed order and the first failure ends the post by EAbort, so the user sees one
// message at a time. Besides checking, it fills the stored keys from the codes the user typed.
void TF_Entidade2_Transportadora::QryTransportadoraBeforePost(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Connection& s = DataModule_Library->Database1.Session();
  // Blank and "0" both count as not filled in: a series of "0" is refused just like an empty one,
  // while "1" passes.
  auto zeroOuVazio = [&](const char* c) { return EmBranco(f(c).AsString()) || Apara(f(c).AsString()) == "0"; };
  // 1: a leaf accounting account, or none
  {
    auto q = s.Prepare(std::string("SELECT ") + kPRG +
                       " CODIGO_CONTA_CONTABIL, TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) FILHOS"
                       " FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA");
    q.Bind("CONTA", Apara(f("NUMERO_CONTA").AsString()));
    // The typed account number is turned into the stored key. An account with child accounts is
    // refused; a blank or unknown number is not, and leaves the carrier without an accounting
    // account.
    if (!EmBranco(f("NUMERO_CONTA").AsString()) && q.Step()) {
      if (q.Column(1).AsInteger() > 0) Recusa("A conta contábil não é do último nível !", ui::mtError);
      f("CODIGO_CONTA_CONTABIL").SetValue(q.Column(0));
    } else {
      f("CODIGO_CONTA_CONTABIL").Clear();
    }
  }
  // 2: the CT-e series and tax situation
  if (f("GERAR_CONHECIMENTO_TRANSPORTE").AsInteger() == 1) {
    if (zeroOuVazio("SERIE_TRANSPORTE"))
      Recusa("ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!", ui::mtInformation);
    // The out-of-state series is required only when its option is on, and only for a carrier that
    // issues the transport document at all.
    if (f("UTILIZA_SERIE_TRAN_FORA_ESTADO").AsInteger() == 1 && zeroOuVazio("SERIE_TRANSPORTE_FORA_ESTADO"))
      Recusa("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!",
             ui::mtInformation);
    if (EmBranco(f("SITUACAO_TRIBUTARIA_PIS_COFINS").AsString()))
      Recusa("ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!",
             ui::mtInformation);
    if (!ValidaSituacaoTributariaPisCofins()) ui::Abort();
  }
  // 3: the payable data of the paid subcontract types
  const std::string tipo = f("TIPO_SUBCONTRATACAO").AsString();
  // Only these three types bring in the payable data; for the others the company, title type and
  // expense account are not checked. An empty tipo also passes here and is caught further down for
  // a subcontractor.
  if (tipo == "CF" || tipo == "CI" || tipo == "CA") {
    auto falta = [&](const std::string& texto, ui::Control* e) { Recusa(texto, ui::mtWarning, e, true); };
    // Used when a code is filled in but matches nothing. The old description is cleared so that it
    // does not stand beside a code it does not belong to, and the edit's text is selected so that
    // typing replaces it.
    auto naoAchou = [&](const char* descricao, const std::string& texto, ui::DBEdit* e) {
      f(descricao).Clear();
      ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
      Foca(e);
      if (e) e->SelectAll();
      ui::Abort();
    };
    if (EmBranco(f("EMPRESA_LOCAL_PAGAR").AsString()))
      falta("ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.",
            dbeEmpresaLocalPag);
    const db::Value empresa = BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
                                         Apara(f("EMPRESA_LOCAL_PAGAR").AsString()));
    if (empresa.IsNull())
      naoAchou("DESCRICAO_LOCAL_PAGAR", "ATENÇÃO! Empresa Local não localizado, por favor verifique!", dbeEmpresaLocalPag);
    f("DESCRICAO_LOCAL_PAGAR").SetValue(empresa);
    // The user types CODIGO_ESPECIE, which is not stored. The stored ESPECIE_TITULO_PAGAR takes
    // the matching SEQUENCIAL_ESPECIE_TITULO at the end of this block, after the other payable
    // fields have passed.
    if (EmBranco(f("CODIGO_ESPECIE").AsString()))
      falta("ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.",
            dbeEspecieTituloPag);
    const db::Value especie = BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE",
                                         Apara(f("CODIGO_ESPECIE").AsString()));
    if (especie.IsNull())
      naoAchou("DESCRICAO_ESPECIE_TITULO", "ATENÇÃO! Espécie do Título não localizada, por favor verifique!",
               dbeEspecieTituloPag);
    f("DESCRICAO_ESPECIE_TITULO").SetValue(especie);
    if (EmBranco(f("CODIGO_EMPENHO_PAGAR").AsString()))
      falta("ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.",
            dbeContaContabilPag);
    // MAX makes the query return exactly one row, so a code that does not exist, or that
    // CondicaoEmpenho() excludes, comes back as null instead of as no row.
    const db::Value empenho = s.QueryValue(std::string("SELECT ") + kPRG + " MAX(E.DESCRICAO) FROM TALVO_GER.EMPENHO E"
                                                                            " WHERE E.CODIGO_EMPENHO = :C AND " +
                                               CondicaoEmpenho(),
                                           {{"C", f("CODIGO_EMPENHO_PAGAR").Value()}});
    if (empenho.IsNull())
      naoAchou("DESCRICAO_EMPENHO", "ATENÇÃO! Conta Contábil não localizada, por favor verifique!", dbeContaContabilPag);
    f("DESCRICAO_EMPENHO").SetValue(empenho);
    f("ESPECIE_TITULO_PAGAR").SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO",
                                                  "CODIGO_ESPECIE", Apara(f("CODIGO_ESPECIE").AsString())));
  } else {
    f("CODIGO_ESPECIE").Clear();
  }
  // 4: the manager, a person
  if (!EmBranco(f("CODIGO_GERENTE").AsString())) {
    // Only entities of TIPO_ENTIDADE 'F' can be managers, so the code of an entity of another type
    // is treated as not found.
    const db::Value id = BuscaCampo("TALVO_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE",
                                    Apara(f("CODIGO_GERENTE").AsString()), "TIPO_ENTIDADE = 'F'");
    if (id.IsNull()) {
      // With the focus in the manager edit the post is refused without a message, since
      // edtGerenteExit reports the same unknown code; from elsewhere the message is given here and
      // the focus moved to the edit.
      if (ActiveControl() != edtGerente) {
        ui::MessageDlg("ATENÇÃO! Gerente não localizado, por favor verifique!", ui::mtWarning, ui::mbOK);
        Foca(edtGerente);
      }
      ui::Abort();
    }
    f("ID_ENTIDADE_GERENTE").SetValue(id);
  }
  // 5: the MDF-e needs a company with its series, the RNTRC of a transport provider, emitter type and category
  if (f("MDFE_GERAR").AsInteger() == 1) {
    // One company with a series is enough, and rows whose SERIE_MDFE is null do not count.
    if (s.QueryValue(std::string("SELECT ") + kPRG +
                         " COUNT(*) FROM TALVO_VEN.TRANSPORTADORA_CTE C"
                         " JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA"
                         " JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                         " WHERE C.SEQUENCIAL_TRANSPORTADORA = :T AND C.SERIE_MDFE IS NOT NULL",
                     {{"T", f("SEQUENCIAL_TRANSPORTADORA").Value()}})
            .AsInteger() == 0)
      Recusa("ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!", ui::mtWarning,
             cxGridSerieEmpresa, false);
    // RNTRC is demanded only for emitter type 1. A blank type reads as 0, passes this test and is
    // refused by the next one, so the user is asked for the type first.
    if (zeroOuVazio("RNTRC") && f("TIPO_EMITENTE").AsInteger() == 1)
      Recusa("ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!", ui::mtWarning);
    if (zeroOuVazio("TIPO_EMITENTE"))
      Recusa("ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!",
             ui::mtInformation);
    if (zeroOuVazio("SEQUENCIAL_CATEGORIA_PEDIDO"))
      Recusa("ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!",
             ui::mtInformation);
  }
  // 6: the card boxes' keys
  for (auto [caixa, campo] : {std::pair{DBLookupComboBox1, "TIPO_CARTAO"}, std::pair{DBLookupComboBox2, "OPERADORA_CELULAR"},
                              std::pair{DBLookupComboBox3, "TIPO_PROPRIEDADE"}}) {
    // The card boxes' keys are copied into the fields by hand at this point. An empty key or "0"
    // means nothing was chosen and leaves the field as it is.
    const std::string chave = caixa->KeyValue();
    if (!chave.empty() && chave != "0") f(campo).SetAsString(chave);
  }
  // 7: a subcontractor needs its type
  if (f("SUBCONTRATADO").AsInteger() == 1 && EmBranco(tipo)) {
    ui::MessageDlg("ATENÇÃO: É necessário informar o Tipo de Subcontratação.", ui::mtInformation, ui::mbOK);
    // The missing type sits on a nested tab, so both page controls are turned to bring it into
    // view before the post is aborted.
    PageControl1->SetActivePage(tsFreteVenda);
    PageControlFrete->SetActivePage(tsSubcontratacao);
    ui::Abort();
  }
  // No emitter type is stored as none.
  if (f("TIPO_EMITENTE").AsInteger() == 0) f("TIPO_EMITENTE").Clear();
}

bool TF_Entidade2_Transportadora::GravaTransportadora() {
  db::Query& e = Entidade();
  if (qryTransportadora.State() == db::DataSetState::Insert) {
    registro::TEntidade entidade;
    // For a new row the entity's ID is taken again from the detail at the time of saving,
    // replacing the one copied when the insert began.
    F_Entidade2_Detalhe->PegaDadosEntidade(entidade);
    F("ID_ENTIDADE").SetValue(db::Value(static_cast<int64_t>(entidade.ID)));
  }
  // The carrier row and its role row go together or not at all, inside the entity's transaction.
  db::Database& base = DataModule_Library->Database1;
  // Only the call that starts the transaction may commit it or roll it back. When the detail has
  // already opened one, this save joins it and leaves its end to the detail.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    // The scope is released only after both the carrier row and the role row have been written; on
    // an exception it is left unreleased.
    db::Connection::StatementScope tudo(base.Session());
    // Post runs the checks and puts the row into the cache; ApplyUpdates is what sends it to the
    // database. The row may already be posted, for instance with a change still pending, and then
    // only the second step is needed.
    if (Editando()) qryTransportadora.Post();
    qryTransportadora.ApplyUpdates();
    registro::VinculaPapelEntidade(base.Session(), e.FieldByName("ID_ENTIDADE").Value(),
                                   F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("TRANSPORTADORA").Value());
    tudo.Release();
    if (propria) base.Commit();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    // If the post succeeded but the database refused the write, the row is no longer in edit.
    // Putting it back lets the user correct it and keeps FormCloseQuery asking about the unsaved
    // data.
    if (!Editando() && qryTransportadora.Active()) qryTransportadora.Edit();
    throw;
  }
  // The cache is cleared only after both writes have gone through; after a failure the change is
  // still pending and can be applied again.
  qryTransportadora.CommitUpdates();
  return true;
}

// Runs the full set of checks without writing to the database: the row is posted into the cache
// and put straight back into edit, which also turns the boxes' flags on again. False means a check
// refused and has already stopped the post; errors other than EAbort go on to the caller.
bool TF_Entidade2_Transportadora::PostaTransportadora() {
  if (!Editando()) return true;
  try {
    qryTransportadora.Post();
  } catch (const ui::EAbort&) {
    return false;
  }
  qryTransportadora.Edit();
  return true;
}

// --- manager --------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::btnGerenteClick(ui::Component*) {
  if (!btnGerente->Enabled()) return;
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(std::string("SELECT ") + kPRG +
                                    " CODIGO_ENTIDADE \"Código\", NOME \"Nome\", CPF_CNPJ \"CPF\" FROM TALVO_VEN.ENTIDADE"
                                    " WHERE TIPO_ENTIDADE = 'F' ORDER BY NOME",
                                1, 2, 3, pgWordSearch, "");
  // A null result means the lookup was closed without a choice, and the row is then not even put
  // into edit.
  if (v.IsNull()) return;
  Edita();
  F("CODIGO_GERENTE").SetValue(v);
  // Setting the field from code does not make the edit lose focus, so the exit handler is called
  // directly to look up the manager's name.
  edtGerenteExit(edtGerente);
}

void TF_Entidade2_Transportadora::edtGerenteExit(ui::Component*) {
  if (!qryTransportadora.Active()) return;
  Edita();
  // A blank code is allowed and just removes the name shown.
  if (EmBranco(F("CODIGO_GERENTE").AsString())) {
    F("NOME_GERENTE").Clear();
    return;
  }
  const db::Value nome = BuscaCampo("TALVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", Apara(F("CODIGO_GERENTE").AsString()),
                                    "TIPO_ENTIDADE = 'F'");
  // The name is written even when nothing was found, so an unknown code clears the previous
  // manager's name before the message appears and the focus goes back to the edit.
  F("NOME_GERENTE").SetValue(nome);
  if (nome.IsNull()) {
    ui::MessageDlg("ATENÇÃO! Gerente não localizado, por favor verifique!", ui::mtWarning, ui::mbOK);
    Foca(edtGerente);
  }
}
