/*
 * Builds and drives the entry form of one purchase invoice, from creating its controls to opening,
 * locking and closing it. The constructor makes the pages and then calls a builder for each area;
 * LigaCabecalho ties the header edits to a data source, while the rest of the code reads the
 * invoice from MainTable. On show, the base form runs first, then the child data is opened, the
 * category's flags are read and the controls are switched by the invoice's status letter. A page
 * change saves the header where a page needs it and repeats that switching. Closing can be refused
 * at either of two questions.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include <QApplication>
#include <QString>
#include <QPalette>
#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "purchases/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "purchases/U_Nota_Entrada_Frete_Novo.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "platform/ui/FieldDataLink.h"

// Starts null, and goes back to null when the instance it points to is destroyed, so a test
// against null tells whether the form exists.
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace {

// The cattle purchase orders linked to the invoice (the animal-order group fills them), with the
// order's value, property and rancher.
const char* const kOrdensAnimais =
    "SELECT /*PRG #1754*/ OG.ID_NOTA_ENTRADA_ORD_COMP_GADO, OG.SEQUENCIAL_NOTA_ENTRADA, OG.ID_ORDEM_COMPRA_GADO,"
    "       O.VALOR_TOTAL, PR.DESCRICAO PROPRIEDADE, E.NOME PECUARISTA"
    "  FROM TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO OG"
    "  LEFT JOIN TALVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = OG.ID_ORDEM_COMPRA_GADO"
    "  LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
    "  LEFT JOIN TALVO_PEC.PECUARISTA P ON P.ID_PECUARISTA = O.ID_PECUARISTA"
    "  LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = NVL(P.ID_ENTIDADE, O.ID_ENTIDADE)"
    " WHERE OG.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    " ORDER BY OG.ID_NOTA_ENTRADA_ORD_COMP_GADO";

}  // namespace

// Works from the outside in: the queries get their database and text, then the panels and tab
// sheets are created, and only then do the Cria builders run. A builder that puts controls on a
// page needs that page's pointer already set, so new pages belong above the builder calls.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Detalhe_Novo") {
  SetCaption("Detalhes Nota Entrada");
  SetClientSize(1100, 720);
  // One invoice is typed on the whole screen: the header, its lower pages, the tabs and the foot.
  SetMaximized(true);
  db::Database* base = &DataModule_Library->Database1;
  // The queries are members and not heap objects, so the loop takes their addresses. They are
  // prepared here but not opened, because their parameters depend on the invoice shown later.
  for (db::Query* q : {&Q_ContaContabil, &qryOrdCompAnimais, &Q_NumeroNFe}) q->SetDatabase(base);
  Q_ContaContabil.Name = "Q_ContaContabil";
  Q_ContaContabil.SQL().SetText(nota_entrada_sql::kContaContabil);
  qryOrdCompAnimais.Name = "qryOrdCompAnimais";
  qryOrdCompAnimais.SQL().SetText(kOrdensAnimais);
  Q_NumeroNFe.Name = "Q_NumeroNFe";
  Q_NumeroNFe.SQL().SetText(nota_entrada_sql::kNumeroNFe);

  CriaCabecalho();
  CriaTotais();
  pnlPageControl2 = new ui::Panel(this, "pnlPageControl2", this);
  pnlPageControl2->SetAlign(ui::Align::Top);
  pnlPageControl2->SetHeight(112);
  PageControl2 = new ui::PageControl(this, "PageControl2", pnlPageControl2);
  PageControl2->SetAlign(ui::Align::Client);
  tbsTransporte = new ui::TabSheet(this, "tbsTransporte", PageControl2);
  tbsTransporte->SetCaption("Transporte");
  tbsContabil = new ui::TabSheet(this, "tbsContabil", PageControl2);
  tbsContabil->SetCaption("Contábil");
  tbsEnergia = new ui::TabSheet(this, "tbsEnergia", PageControl2);
  tbsEnergia->SetCaption("Energia");
  CriaTransporte();

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  // Pairs the address of a page member with its component name and caption. Through that address
  // the loop below stores the new sheet straight in the member, so adding a page takes one more
  // row and its member. An ampersand in a caption marks the shortcut letter: "I&tens" answers to
  // Alt+T.
  struct Aba {
    ui::TabSheet** aba;
    const char* nome;
    const char* titulo;
  };
  const Aba abas[] = {{&TabSheetItens, "TabSheetItens", "I&tens"},
                      {&TabSheetImpostos, "TabSheetImpostos", "Imp&ostos"},
                      {&TabSheetFrete, "TabSheetFrete", "Rateio de Frete"},
                      {&TabSheetCusto, "TabSheetCusto", "Fin&anceiro"},
                      {&TabSheetEquipamento, "TabSheetEquipamento", "Histórico do Bem"},
                      {&TabInvoice, "TabInvoice", "Invoices"},
                      {&tsDocumentosRelacionados, "tsDocumentosRelacionados", "Documentos Relacionados"},
                      {&tabAnexos, "tabAnexos", "Anexos"},
                      {&TabSheetConferencia, "TabSheetConferencia", "Conferência"}};
  for (const Aba& a : abas) {
    *a.aba = new ui::TabSheet(this, a.nome, PageControl1);
    (*a.aba)->SetCaption(a.titulo);
  }
  // The sheets have to exist before one can be made active, and the handler for page changes is
  // attached further down, so this first selection does not run PageControl1Change.
  PageControl1->SetActivePage(TabSheetItens);
  CriaGruposAbas();
  CriaTributacao();
  CriaInvoices();
  CriaDocumentosRelacionados();
  CriaFrete();
  CriaPartes();
  CriaSefaz();
  CriaHistoricoEquip();
  CriaAnexos();
  CriaItens();
  CriaOrdens();
  CriaFinanceiro();
  CriaOutrosImpostos();
  CriaContratoDespesa();
  CriaFechamento();
  CriaConferencia();
  // These handlers call the base's show, close and new-record steps themselves at the point where
  // they are needed. A handler put here that leaves out its base call would drop the base
  // behaviour.
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::FormShowDetalhe);
  // A lambda is used because the close event passes its action by reference: FormCloseDetalhe
  // refuses the close by writing None into it.
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormCloseDetalhe(s, a); };
  // The button and the menu item share one handler, so both go through the same attempt to close
  // the current invoice before a new one starts.
  B_Novo->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::B_NovoClickDetalhe);
  Novo1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::B_NovoClickDetalhe);
  PageControl1->OnChange = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::PageControl1Change);
  Q_VerificaNotasReferenciadas.SetDatabase(base);
  Q_VerificaNotasReferenciadas.Name = "Q_VerificaNotasReferenciadas";
  Q_VerificaNotasReferenciadas.SQL().SetText(
      "SELECT /*PRG #1754*/ TALVO_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:SEQUENCIAL_NOTA_ENTRADA) REFERENCIADA"
      " FROM DUAL");
}

// Frees the secondary windows reached through global pointers. Each pointer is tested first, as a
// window may never have been opened, and nulled after, so that later code testing it does not
// reach a freed window. The form's own global is cleared last, and only if it points to this
// instance, which leaves a second instance's pointer alone.
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() {
  if (F_Nota_Entrada_Detalhe_Item_Novo) ui::Free(F_Nota_Entrada_Detalhe_Item_Novo);
  F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
  if (F_Nota_Entrada_Detalhe_Tributacao_Novo) ui::Free(F_Nota_Entrada_Detalhe_Tributacao_Novo);
  F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;
  if (F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo) ui::Free(F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo);
  F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;
  if (F_Nota_Entrada_Frete_Novo) ui::Free(F_Nota_Entrada_Frete_Novo);
  F_Nota_Entrada_Frete_Novo = nullptr;
  if (F_Nota_Entrada_Detalhe_Ordem_Novo) ui::Free(F_Nota_Entrada_Detalhe_Ordem_Novo);
  F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;
  if (F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo) ui::Free(F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo);
  F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;
  if (F_Nota_Entrada_Detalhe_Anexos_Novo) ui::Free(F_Nota_Entrada_Detalhe_Anexos_Novo);
  F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;
  if (F_Nota_Entrada_Detalhe_Novo == this) F_Nota_Entrada_Detalhe_Novo = nullptr;
}

// Binds the header controls to their columns and keeps the source in fonte_. The controls must
// have been created already, since they are used without a null test.
void TF_Nota_Entrada_Detalhe_Novo::LigaCabecalho(db::DataSource* fonte) {
  fonte_ = fonte;
  DBEdit_Empresa->SetField(ui::BindField(fonte, "CODIGO_EMPRESA"));
  DBEdit_Categoria->SetField(ui::BindField(fonte, "SEQUENCIAL_CATEGORIA_ENTRADA"));
  DBDateEdit_Entrada->SetField(ui::BindField(fonte, "DATA_ENTRADA"));
  DBDateEdit_Emissao->SetField(ui::BindField(fonte, "DATA_EMISSAO"));
  DBEdit_Modelo->SetField(ui::BindField(fonte, "CODIGO_MODELO_DOCUMENTO"));
  DBEdit_Serie->SetField(ui::BindField(fonte, "SERIE"));
  DBEdit_ChaveAcessoNFe->SetField(ui::BindField(fonte, "CHAVE_ACESSO_NFE"));
  // The party of the invoice is either a customer or a supplier. campoParte_ names the column in
  // use: "CODIGO_CLIENTE" gives 1, and any other content, the empty text included, gives 0.
  HabilitaFornecedorOuCliente(campoParte_ == "CODIGO_CLIENTE" ? 1 : 0);
  DBEdit_NomeCategoria->SetField(ui::BindField(fonte, "NOME_CATEGORIA"));
  DBEdit31->SetField(ui::BindField(fonte, "CODIGO_INDICE"));
  DBLookupComboBox1->SetField(ui::BindField(fonte, "UF_DESTINO"));
  DBEdit2->SetField(ui::BindField(fonte, "ESPECIE"));
  DBEdit4->SetField(ui::BindField(fonte, "NOTA_ENTRADA"));
  DBEdit25->SetField(ui::BindField(fonte, "DOCUMENTO"));
  DBEdit30->SetField(ui::BindField(fonte, "NUMERO_COMPLEMENTO"));
  dbNFOrigem->SetField(ui::BindField(fonte, "NOTA_COMPLEMENTO"));
  dbSerieOrigem->SetField(ui::BindField(fonte, "SERIE_COMPLEMENTO"));
  DBEdit_Situacao->SetField(ui::BindField(fonte, "DESCRICAO_SITUACAO"));
  DBEdit_Senha->SetField(ui::BindField(fonte, "SEQUENCIAL_NOTA_ENTRADA"));
  dbcomboTipo->SetField(ui::BindField(fonte, "TIPO_DOCUMENTOS_RELACIONADOS"));
  checkRateioManual->SetField(ui::BindField(fonte, "RATEIO_MANUAL"));
  cxDB_RegraFinanceira->SetField(ui::BindField(fonte, "REGRA_FINANCEIRA_DEVOLUCAO"));
  cbTipoLigacao->SetField(ui::BindField(fonte, "CODIGO_TIPO_LIGACAO"));
  cbGrupoTensao->SetField(ui::BindField(fonte, "CODIGO_GRUPO_TENSAO"));
  // Plain edits that need nothing but a column name go in this table; a new one is added as a row
  // and the loop below binds it.
  const std::pair<ui::DBEdit*, const char*> campos[] = {
      {DBEdit7, "TOTAL_PRODUTOS"},
      {DBEdit6, "FRETE"},
      {DBEdit27, "VALOR_IPI"},
      {DBEdit29, "VALOR_SERVICO"},
      {DBEdit8, "DESCONTOS"},
      {DBEdit9, "DESPESAS_ACESSORIAS"},
      {DBEdit26, "SUBSTITUICAO_ICMS"},
      {DBEdit10, "VALOR_TOTAL"},
      {DBEdit_PesoBruto, "PESO_BRUTO"},
      {DBEdit_PesoLiquido, "PESO_LIQUIDO"},
      {DBEdit17, "CODIGO_MODALIDADE_TRANSPORTE"},
      {DBEdit_DescModalidade, "DESCRICAO_MODALIDADE_TRANSP"},
      {DBEdit13, "SEQUENCIAL_TRANSPORTADORA"},
      {DBEdit_Transportadora, "RAZAO_SOCIAL"},
      {DBEdit_Placa, "PLACA_VEICULO"},
      {DBEdit_UFPlaca, "UF_PLACA"},
      {DBEdit_Volumes, "QUANTIDADE_VOLUMES"},
      {DBEdit_EspecieVolumes, "ESPECIE_VOLUMES"},
      {DBEdit19, "ORIGEM_FRETE"},
      {DBEdit_CidadeOrigem, "CID_ORIG_DESC"},
      {DBEdit22, "DESTINO_FRETE"},
      {DBEdit_CidadeDestino, "CID_DEST_DESC"},
  };
  for (const auto& [edit, campo] : campos) edit->SetField(ui::BindField(fonte, campo));
  DBLookupComboBox2->SetField(ui::BindField(fonte, "TIPO_FRETE"));
  const std::pair<ui::DBEdit*, const char*> partes[] = {
      {DBEdit32, "ID_PROPRIEDADE_RURAL"},       {DBEdit_DescPropriedade, "DESC_PROPRIEDADE_RURAL"},
      {DBEdit11, "CODIGO_FUNCIONARIO"},         {DBEdit_NomeSolicitante, "NOME"},
      {DBContaCorrente, "ID_CONTA_CORRENTE_AGENTE"}, {DBE_ComissaoEntidade, "ID_CONTA_CORRENTE_ENTIDADE"},
      {DBEdit16, "ID_RECEPCAO_PRODUTO"}};
  for (const auto& [edit, campo] : partes) edit->SetField(ui::BindField(fonte, campo));
  DBMemo_Observacoes->SetField(ui::BindField(fonte, "OBSERVACOES"));
  DBMemo_InformacoesFisco->SetField(ui::BindField(fonte, "INFORMACOES_ADICIONAIS_FISCO"));
}

// Answers true only when the invoice's category has its flag equal to 1. Without a table, without
// a category or with a null flag the answer is false, so the check is off unless the category
// turns it on.
bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra() {
  if (!MainTable || MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull()) return false;
  const db::Value v = BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "VALIDAR_EMISSAO_ORDEM_COMPRA",
                                 "SEQUENCIAL_CATEGORIA_ENTRADA",
                                 MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
  return !v.IsNull() && v.AsFloat() == 1;
}

// Looks up the status in two steps: the purchase invoice gives the id of its electronic invoice,
// and that id gives the status. "D" comes back both when no electronic invoice is linked and when
// the linked one has no status, so a caller cannot tell these two cases apart.
std::string TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencialNotaEntrada) {
  const db::Value id = BuscaCampo("TALVO_MAT.NOTA_ENTRADA", "ID_NOTA_FISCAL", "SEQUENCIAL_NOTA_ENTRADA",
                                  db::Value(sequencialNotaEntrada));
  if (id.IsNull()) return "D";
  const db::Value s = BuscaCampo("TALVO_NFE.NOTA_FISCAL", "SITUACAO", "ID_NOTA_FISCAL", id);
  return s.IsNull() ? "D" : s.AsString();
}

// Reopens the account query for one account in the invoice's company. The account is passed as
// text whatever type it came in, while a null one stays null instead of turning into an empty
// text. The result is left open in Q_ContaContabil for the caller to read.
void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(const db::Value& conta) {
  Q_ContaContabil.Close();
  Q_ContaContabil.ParamByName("CONTA").SetValue(conta.IsNull() ? db::Value() : db::Value(conta.AsString()));
  Q_ContaContabil.ParamByName("CODIGO_EMPRESA")
      .SetValue(MainTable ? MainTable->FieldByName("CODIGO_EMPRESA").Value() : db::Value());
  Q_ContaContabil.Open();
}

// The state is read from the button's caption, so the caption is data here and not just a label.
// The text must match, ampersand included, what ativaDesativaTela writes; rewording or translating
// it in one place alone would make every invoice count as open.
bool TF_Nota_Entrada_Detalhe_Novo::NotaFechada() const { return b_conferir_nota->Caption() == "&Reabrir Nota"; }

// Moves the focus only when the form is visible and the control can take it; otherwise it does
// nothing. Callers that need the move to happen must enable the control first, as
// B_NovoClickDetalhe does.
void TF_Nota_Entrada_Detalhe_Novo::Foca(ui::Control* controle) {
  if (Visible() && controle && controle->CanFocus()) controle->SetFocus();
}

namespace {

// Null counts as 0 in both overloads, so a flag that was never filled in reads the same as one
// switched off.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// Reduces a status column to its first letter. A null column gives an empty text, which equals no
// letter in the comparisons below.
std::string Letra(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString().substr(0, 1); }
// Tells whether the letter is one of those listed. An empty letter is never found: with a null
// status, Uma("", "FCRO") is false, so ativaDesativaTela(!false) opens the screen for typing.
bool Uma(const std::string& letra, const char* letras) {
  return !letra.empty() && std::string(letras).find(letra[0]) != std::string::npos;
}

}  // namespace

// Prepares the form for the current invoice. The order matters: the base show comes first, the
// child data and category flags follow, and the enabling steps run near the end because they
// depend on both. Later steps override earlier ones, so a control switched too early can be
// switched back.
void TF_Nota_Entrada_Detalhe_Novo::FormShowDetalhe(ui::Component* sender) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // Held false while the form is being filled and set to true near the end, which separates values
  // loaded by the code from values typed by the user.
  V_Carrega_CPF_CNPJ = false;
  // The form object serves one invoice after another, so what the previous category left in these
  // members is cleared before anything reads them.
  v_credito_icms_ativo_permanente = 0;
  vObrigatorioTituloPagar = 0;
  vRealizaApontamentoRetornoNotaRemessa = 0;
  FirstTabField = DBEdit1;
  pnlPageControl2->SetHeight(112);
  TF_DetailGrid2::FormShow(sender);
  // The base's creation leaves an empty commit step: every save of the invoice posts its reclassification.
  OnCommit = [this](bool excluindo) { EnviaReclassificacao(excluindo); };
  // Taken after the base show, which is where the row's state is expected to be settled; the rest
  // of the method relies on this one reading.
  const bool nova = n.State() == db::DataSetState::Insert;
  auxT = nova ? 0 : 1;
  GERAR_ITEM_ENTRADA = static_cast<int>(Num(LeConfiguracao("GERAR_ITEM_ENTRADA")));
  // The freight modalities of the company's NF-e layout.
  const db::Value versao =
      BuscaCampo("TALVO_VEN.PARAMETROS", "VERSAO_XML_NFE", "CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value());
  // A company without a layout version gets the freight modalities of "3.10".
  CarregaModalidadesFrete(versao.IsNull() ? "3.10" : versao.AsString());
  AbreFreteNota();
  AbreAnexos();
  AbreItens();
  AbreOrdens();
  AbreTributacao();
  AbreInvoices();
  AbreDistribuicaoCusto();
  AbreTitulosPagar();
  AbreTitulosCompensados();
  AbreOutrosImpostos();
  AbreContratoDespesa();
  AbreDocumentosRelacionados();
  PageControl1->SetActivePage(TabSheetItens);
  AplicaConfiguracaoDocumento();
  // An invoice a return generated ('R') takes no purchase orders here.
  GroupBox1->SetEnabled(Letra(n.FieldByName("ORIGEM")) != "R");
  // The category shapes the form as it did when the invoice was typed.
  DBEdit28Exit(this);
  // The category and currency are chosen only on a new invoice.
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit_Categoria, btnCategoria, DBEdit31, b_moeda})
    c->SetEnabled(nova);
  // The second argument asks for the locked colour, so it is the opposite of the enabled state:
  // true for a stored invoice, false for a new one.
  ui::ApplyEditColor(DBEdit_Categoria->Widget(), !nova);
  ui::ApplyEditColor(DBEdit31->Widget(), !nova);
  const std::string situacao = Letra(n.FieldByName("SITUACAO"));
  b_conferir_nota->SetEnabled(!Uma(situacao, "CR"));
  btnProtocolo->SetEnabled(situacao == "F");
  if (n.State() == db::DataSetState::Edit) numero_antigo = Num(n.FieldByName("NOTA_ENTRADA"));
  // The category's flags.
  obriga_ordem_compra = 1;
  contrato_despesa = 0;
  solicita_boletim_ocorrencia = 0;
  valida_comissao = valida_comissao_compra = valida_fechamento_frete_compra = false;
  // NVL gives a null column the same default that a missing category row leaves in the members:
  // the purchase order is required (1) and the other flags are off. The columns without NVL reach
  // the same result, because Num turns null into 0 and the test is for 1.
  auto st = DataModule_Library->Database1.Handle()->Prepare(
      "SELECT /*PRG #1754*/ NVL(C.OBRIGATORIO_ORDEM_COMPRA, 1), NVL(C.CONTRATO_DESPESA, 0), C.VALIDA_COMISSAO,"
      "       C.VALIDA_COMISSAO_COMPRA, C.VALIDA_FECHAMENTO_FRETE_COMPRA, NVL(C.SOLICITAR_BOLETIM_OCORRENCIA, 0),"
      "       NVL(C.OBRIGATORIO_TITULO_PAGAR, 0), NVL(C.REALIZAR_APONTAMENTO_RET_REM, 0)"
      "  FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C");
  // An invoice without a category binds null. An equality with null matches no row, so Step
  // returns false and the defaults above stand.
  st.BindAll({{"C", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
  if (st.Step()) {
    obriga_ordem_compra = static_cast<int>(Num(st.Column(0)));
    contrato_despesa = static_cast<int>(Num(st.Column(1)));
    valida_comissao = Num(st.Column(2)) == 1;
    valida_comissao_compra = Num(st.Column(3)) == 1;
    valida_fechamento_frete_compra = Num(st.Column(4)) == 1;
    solicita_boletim_ocorrencia = static_cast<int>(Num(st.Column(5)));
    vObrigatorioTituloPagar = static_cast<int>(Num(st.Column(6)));
    vRealizaApontamentoRetornoNotaRemessa = static_cast<int>(Num(st.Column(7)));
  }
  // The return reports: their buttons while the header is typed for a category that asks for them.
  SpeedButton8->SetEnabled(n.State() == db::DataSetState::Edit && solicita_boletim_ocorrencia == 1);
  SpeedButton9->SetEnabled(n.State() == db::DataSetState::Edit && solicita_boletim_ocorrencia == 1);
  if (tbsTransporte->TabVisible()) exibePlacaVeiculo(Num(n.FieldByName("UTILIZA_PLACA")) == 1);
  Q_BO.Close();
  // An open query keeps the rows of its last parameter. Close, set the parameter and Open must
  // stay in this order, or the previous invoice's rows would remain on screen.
  Q_BO.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  Q_BO.Open();
  AbreHistoricoEquip();
  valida_ordem_compra_animais = true;
  // The old and new copies start equal, with null read as 0, so nothing counts as changed right
  // after opening.
  old_despesas_acessorias = new_despesas_acessorias = Num(n.FieldByName("DESPESAS_ACESSORIAS"));
  old_total_produtos = new_total_produtos = Num(n.FieldByName("TOTAL_PRODUTOS"));
  old_descontos = new_descontos = Num(n.FieldByName("DESCONTOS"));
  // A company of country 5860 names its tax group by the VAT.
  const bool paisIva = F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Q_ConfigTalvo.Active() &&
                       !F_Nota_Entrada_Novo->Q_ConfigTalvo.IsEmpty() &&
                       Num(F_Nota_Entrada_Novo->Q_ConfigTalvo.FieldByName("CODIGO_PAIS_EMPRESA")) == 5860;
  // The caption is written in both cases because the form is reused and could still carry the
  // other text.
  GrIcmsIpi->SetCaption(paisIva ? "IVA" : "ICMS/IPI/PIS/COFINS/ISS");
  if (paisIva && view_ItensEntradaVALOR_TOTAL) view_ItensEntradaVALOR_TOTAL->SetCaption("IVA");
  // A foreign party's invoice number is shown as typed, without the company's document mask.
  if (db::Field* tipo = n.FindField("TIPO_ENTIDADE"); tipo && !tipo->IsNull() && tipo->AsString() == "E") {
    n.FieldByName("NOTA_ENTRADA").DisplayFormat.clear();
    n.FieldByName("NOTA_ENTRADA").EditMask.clear();
  }
  Q_VerificaNotasReferenciadas.Close();
  Q_VerificaNotasReferenciadas.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  Q_VerificaNotasReferenciadas.Open();
  AbreCartaFrete();
  AplicaOrigemTitulos();
  if (SaldoCustoPendente()) AplicaSaldoAosTitulos();
  verificaWorkflow();
  habilitaDesabilitaCampos();
  // The status letters F, C, R and O lock the screen; another letter, or none, leaves it open.
  // With "D" Uma is false and the argument is true; with "F" the argument is false.
  ativaDesativaTela(!Uma(situacao, "FCRO"));
  ContratoImportacaoAutomatica();
  exibePageControlInferior();
  if (GRB_RegraFinanceira->Visible())
    cxDB_RegraFinanceira->SetEnabled(!PossuiBoletimPedidoCartao(Num(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA"))));
  // The values as stored when the form opened, kept for comparison with what is typed later. Null
  // text becomes empty and a null number becomes 0.
  v_codigo_modelo_documento_old =
      n.FieldByName("CODIGO_MODELO_DOCUMENTO").IsNull() ? "" : n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
  v_sequencial_categoria_entrada_old = Num(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA"));
  ErroChaveAcessoSefaz = "N";
  // The previous invoice's check says nothing of this one.
  SBResultadoSefazOk->SetVisible(false);
  SBResultadoSefazErro->SetVisible(false);
  v_ChaveAcessoNfe = n.FieldByName("CHAVE_ACESSO_NFE").IsNull() ? "" : n.FieldByName("CHAVE_ACESSO_NFE").AsString();
  // The party as it was typed: its checks run again only when it changes.
  v_codigo_cliente_old = Num(n.FieldByName("CODIGO_CLIENTE"));
  v_codigo_fornecedor_old = Num(n.FieldByName("CODIGO_FORNECEDOR"));
  // The code passes through a 64-bit integer so that a long number comes out as plain digits:
  // 12345678000195 gives "12345678000195" and not a text with an exponent. Leading zeros do not
  // survive, and a missing supplier gives an empty text.
  vCGCFornecedorold = n.FieldByName("CODIGO_FORNECEDOR").IsNull()
                          ? std::string()
                          : QString::number(static_cast<qlonglong>(Num(n.FieldByName("CODIGO_FORNECEDOR")))).toStdString();
  AjustaEditsTransparentes();
  // Replaces the items page selected earlier, so an invoice with divergences opens on the page
  // that shows them.
  if (encontrouDivergencia) PageControl1->SetActivePage(TabSheetConferencia);
  V_Carrega_CPF_CNPJ = true;
  // This tests SITUACAO_NOTA, a different column from the SITUACAO used in the rest of the method.
  // Its "O" locks the whole form for analysis.
  if (Letra(n.FieldByName("SITUACAO_NOTA")) != "O") {
    habilitaEdicaoAnalise(true);
  } else {
    habilitaEdicaoAnalise(false);
    ativaDesativaTela(false);
    // ativaDesativaTela(false) writes "&Reabrir Nota" unless SITUACAO is itself "O". The captions
    // are put back here, after that call, so that NotaFechada does not take an invoice under
    // analysis for a closed one.
    b_conferir_nota->SetCaption("&Fechar Nota");
    if (FecharNota1) FecharNota1->SetCaption("Fechar Nota");
  }
}

// Opens the screen for typing (true) or locks it (false). It first applies the status to whole
// areas and then makes the exceptions: imported invoices, stored invoices and those with items or
// titles. The exceptions must stay below the general switching, which would otherwise undo them.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status) {
  const std::string situacao = MainTable ? Letra(MainTable->FieldByName("SITUACAO")) : std::string();
  // The caption does not follow the status alone. Locked with "F" the button offers to reopen;
  // locked with "O" it still offers to close, since such an invoice was never closed.
  const bool fecha = status || situacao == "O";
  b_conferir_nota->SetCaption(fecha ? "&Fechar Nota" : "&Reabrir Nota");
  if (FecharNota1) FecharNota1->SetCaption(fecha ? "Fechar Nota" : "Reabrir Nota");
  for (ui::Component* area : std::initializer_list<ui::Component*>{pnlCabecalho, Panel3, PnlPeso, PnlTransporte, Panel26,
                                                                   pnlHistoricoEquip})
    HabilitaControles(area, status);
  B_Adiciona_Nota->SetEnabled(status);
  B_Exclui_Nota->SetEnabled(status);
  // The items of a closed invoice are only looked at: no item added, marked or deleted.
  HabilitaControles(pnlItens, status);
  for (ui::Control* c : std::initializer_list<ui::Control*>{grd_Itens, cbCampoPesq, edtPesq}) c->SetEnabled(status);
  // Must follow the lock of the whole items panel: this button is switched back on so that the
  // items of a locked invoice can still be opened and looked at.
  if (!status) b_modifica_item->SetEnabled(true);
  AtivaTributacao(status);
  HabilitaDistribuicaoCusto(status);
  HabilitaDocumentosRelacionados();
  // An imported invoice being edited keeps what its supplier's XML said (key, transport, weights,
  // receipt); its IPI total may still be typed while it is open.
  if (MainTable && MainTable->State() == db::DataSetState::Edit && Num(MainTable->FieldByName("IMPORTADA")) == 1) {
    // These areas may just have been enabled above, so the lock for an imported invoice has to
    // come after. It applies while the row is in edit state, not while it is merely browsed.
    for (ui::Component* area : std::initializer_list<ui::Component*>{PnlTransporte, PnlPeso, PnRecepcao, PnlContaCorrente})
      HabilitaControles(area, false);
    DBEdit_ChaveAcessoNFe->SetReadOnly(true);
    if (!Uma(situacao, "CFOR")) {
      // The edit needs both settings, because an enabled control that is read-only still refuses
      // typing.
      DBEdit27->SetEnabled(true);
      DBEdit27->SetReadOnly(false);
    }
  }
  // The attachments of titles stay read-only.
  if (status && Q_NotaEntradaAnexos.Active() && Q_NotaEntradaAnexos.AfterScroll)
    Q_NotaEntradaAnexos.AfterScroll(Q_NotaEntradaAnexos);
  // The company, category and currency are chosen only on a new invoice.
  if (MainTable && MainTable->State() != db::DataSetState::Insert)
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit_Empresa, btnEmpresa, DBEdit_Categoria, btnCategoria,
                                                              DBEdit31, b_moeda})
      c->SetEnabled(false);
  DBMemo_Observacoes->SetReadOnly(!status);
  DBMemo_InformacoesFisco->SetReadOnly(!status);
  HabilitaTitulos(status);
  btnProtocolo->SetEnabled(situacao == "F");
  AtivaOutrosImpostos(status);
  // Switching the header on does not free the identity of an invoice with items or titles.
  if (status) habilitaDesabilitaCampos();
  HabilitaContratoDespesa();
}

// Locks what identifies the invoice once something depends on it. With no items or titles and the
// category locked, the number edit is left as it was, neither enabled nor disabled here.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() {
  if (!MainTable) return;
  const db::Value chave = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // One query adds both counts: 2 items and 0 titles give 2, which locks the fields. A new invoice
  // with no key yet binds null, both counts are 0 and the fields stay free.
  const bool temFilhos =
      Num(DataModule_Library->Database1.Handle()->QueryValue(
          "SELECT /*PRG #1754*/ (SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N)"
          " + (SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N) FROM DUAL",
          {{"N", chave}})) > 0;
  // Number, document, complement, party, currency, species, series and both dates.
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit25, DBEdit30, DBEdit1, DBEdtCNPJPessoa, DBEdit31,
                                                            DBEdit2, DBEdit_Serie, DBDateEdit_Entrada, DBDateEdit_Emissao})
    c->SetEnabled(!temFilhos);
  // The number is typed again only on a new invoice (while the category may be chosen).
  if (temFilhos)
    DBEdit4->SetEnabled(false);
  else if (DBEdit_Categoria->Enabled())
    DBEdit4->SetEnabled(true);
  DBDateEdit_Entrada->SetReadOnly(temFilhos);
  DBDateEdit_Emissao->SetReadOnly(temFilhos);
  // The currency of a stored invoice stays as it was chosen.
  if (MainTable->State() != db::DataSetState::Insert) DBEdit31->SetEnabled(false);
}

// Lays out the document and complement edits in two places, at 240 and 316 pixels. When the
// document is in use it takes 240 and the complement follows at 316; when it is not, it is hidden
// and the complement moves up to 240 so that no gap is left. The label is visible only when both
// edits are.
void TF_Nota_Entrada_Detalhe_Novo::AplicaConfiguracaoDocumento() {
  const bool complemento = Num(LeConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO")) == 1;
  DBEdit30->SetVisible(complemento);
  if (Num(LeConfiguracao("DOCUMENTO_NOTA_ENTRADA")) == 1) {
    DBEdit25->SetVisible(true);
    DBEdit25->SetLeft(240);
    DBEdit30->SetLeft(316);
    Label29->SetVisible(complemento);
  } else {
    DBEdit25->SetVisible(false);
    Label29->SetVisible(false);
    DBEdit30->SetLeft(240);
    DBEdit25->SetLeft(316);
  }
}

// Asks its questions before the base close runs, so a refusal leaves the form and its data
// untouched by the closing steps. Refusing means writing None into the action and returning.
void TF_Nota_Entrada_Detalhe_Novo::FormCloseDetalhe(ui::Component* sender, ui::CloseAction& action) {
  // The export invoices' expenses should add up to the invoice's total (a category that uses them).
  if (MainTable && TabInvoice->TabVisible() &&
      Num(BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "UTILIZA_INVOICE", "SEQUENCIAL_CATEGORIA_ENTRADA",
                     MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value())) == 1) {
    const double soma = valor_total_invoice.IsNull() ? 0 : valor_total_invoice.AsFloat();
    const db::Field& total = MainTable->FieldByName("VALOR_TOTAL");
    // The amounts are compared in whole cents, because sums of doubles carry tiny errors: 0.1 +
    // 0.2 is not exactly 0.3, but both round to 30 cents and raise no question. A missing sum or
    // total counts as 0.
    if (std::llround(soma * 100) != std::llround((total.IsNull() ? 0 : total.AsFloat()) * 100) &&
        ui::MessageDlg("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
      action = ui::CloseAction::None;
      return;
    }
  }
  if (MainTable && Letra(MainTable->FieldByName("SITUACAO")) == "D" &&
      ui::MessageDlg("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes) {
    action = ui::CloseAction::None;
    // The user chose to stay and work on the divergences, so the row is put back into edit unless
    // it is already being edited or inserted.
    if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) MainTable->Edit();
    return;
  }
  // The action goes in by reference and is tested again below, since a close turned into None
  // there must not run the clean-up. The timer then keeps running, as the form stays open.
  TDetailGridBase::FormClose(sender, action);
  if (action != ui::CloseAction::None) TimerSefaz->SetEnabled(false);
  if (action == ui::CloseAction::None || !MainTable) return;
  // The next invoice opens its own items and receipt.
  for (db::Query* q : {&Q_Item_Entrada, &Q_DivergenciaRecepcaoFisica, &Q_DivergenciaRecepcaoFisicaDet}) q->Close();
  // The list shows the invoice as stored.
  if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert) {
    // Closing and opening reads the rows again from the database. A row still in edit or insert is
    // skipped, so unposted typing is not closed away.
    MainTable->Close();
    MainTable->Open();
  }
}

// Before starting a new invoice, tries to close the current one unless its status is already F, C
// or R. Only when that attempt does not end in "D" does the base create the new row.
void TF_Nota_Entrada_Detalhe_Novo::B_NovoClickDetalhe(ui::Component* sender) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  if (!Uma(Letra(n.FieldByName("SITUACAO")), "FCR")) {
    // Foca ignores a disabled control, so the edits are enabled before the focus is moved.
    DBEdit1->SetEnabled(true);
    DBEdtCNPJPessoa->SetEnabled(true);
    Foca(DBEdtCNPJPessoa);
    // Goes through the button so that closing follows the same path as a user's click. It is
    // skipped when the divergences already have a settlement date or the button is disabled. The
    // status is read again afterwards because the click may have changed it.
    if (n.FieldByName("DATA_BAIXA_DIVERGENCIA").IsNull() && b_conferir_nota->Enabled()) b_conferir_nota->Click();
    // Closing found divergences: the invoice stays on the form.
    if (Letra(n.FieldByName("SITUACAO")) == "D") {
      if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
      return;
    }
  }
  // The screen may still be locked by the previous invoice, so it is opened before the base starts
  // the new row.
  ativaDesativaTela(true);
  TF_DetailGrid2::B_NovoClick(sender);
  ui::ApplyEditColor(DBEdit_Empresa->Widget(), false);
}

// Switches the form between normal use and the lock for analysis. The excepted pages keep whatever
// state they had; they are not switched on.
void TF_Nota_Entrada_Detalhe_Novo::habilitaEdicaoAnalise(bool habilitado) {
  pnlCabecalho->SetEnabled(habilitado);
  B_Grava->SetEnabled(habilitado);
  b_conferir_nota->SetEnabled(habilitado);
  btnProtocolo->SetEnabled(habilitado);
  // Every page but the items, the conference and its purchase divergences, and every group.
  for (ui::Component* c : Components()) {
    // Components() mixes all kinds of components, so each one is tested by cast, and those that
    // are neither a page nor a group box are passed over.
    if (auto* aba = dynamic_cast<ui::TabSheet*>(c)) {
      if (aba != TabSheetConferencia && aba != TabSheetItens && aba != tbsDivergenciaCompra) aba->SetEnabled(habilitado);
    } else if (auto* g = dynamic_cast<ui::GroupBox*>(c)) {
      g->SetEnabled(habilitado);
    }
  }
  // Sending to analysis, and undoing it, stays possible either way.
  b_EnviarAnalise->SetEnabled(true);
}

namespace {

// A generation block of the tab change: run at once and committed, apart from the header's cached rows.
void Gera(const char* rotina, const db::Value& nota) {
  // A procedure name cannot be a bind parameter, so it is joined into the text and must be a fixed
  // name written in the code; the invoice key is bound. The COMMIT ends the whole transaction of
  // the database session, not just the work of this procedure.
  db::Params p{{"SEQUENCIAL_NOTA", nota}};
  DataModule_Library->Database1.Handle()->Execute(std::string("BEGIN ") + rotina + "(:SEQUENCIAL_NOTA); COMMIT; END;", p);
}

}  // namespace

// Brings the chosen page up to date and then applies the enabling rules again, since opening a
// page's data can change the state of its controls. The general switching therefore stays after
// the work of each page.
void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const db::Value chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  const std::string situacao = Letra(n.FieldByName("SITUACAO"));
  ui::TabSheet* aba = PageControl1->ActivePage();
  // Stores the header and returns it to edit, so the user can go on typing. An edit is started
  // first when the row is only being browsed. An invoice with status "F" is left as it is.
  auto salvaCabecalho = [&] {
    if (situacao == "F") return;
    if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
    Grava();
    n.Edit();
  };
  Q_VerificaNotasReferenciadas.Close();
  Q_VerificaNotasReferenciadas.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
  Q_VerificaNotasReferenciadas.Open();
  if (aba == TabSheetImpostos && GrIcmsIpi->Visible()) MostraAbaTributacao();
  if (aba == TabSheetItens) {
    AbreItens();
    // Items are generated only when the invoice has none and the setting is 1, so coming back to
    // the page does not create them twice.
    if (Q_Item_Entrada.IsEmpty() && GERAR_ITEM_ENTRADA == 1) {
      // The procedure receives just the key, so the header behind that key has to be stored before
      // the call. The items are opened again afterwards because the query still holds the empty
      // result.
      salvaCabecalho();
      Gera("TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA", chave);
      AbreItens();
    }
    // The search starts again by code, empty.
    cbCampoPesq->SetItemIndex(0);
    edtPesq->SetText("");
    // Tested before the move because the page may be locked, and a control that cannot take the
    // focus is left alone.
    if (TabSheetItens->Enabled() && edtPesq->CanFocus()) edtPesq->SetFocus();
    if (view_ItensEntradaNOTA_REMESSA) view_ItensEntradaNOTA_REMESSA->SetVisible(vRealizaApontamentoRetornoNotaRemessa == 1);
  }
  // Runs on every page change and not just for the conference page, so leaving that page is
  // signalled with false as entering it is with true.
  AjustaGradeRecepcaoFisica(aba == TabSheetConferencia);
  habilitaDesabilitaCampos();
  if (aba == TabSheetCusto) {
    // The financial page is shown after the header is stored, so what it reads from the database
    // matches the values just typed.
    salvaCabecalho();
    MostraAbaFinanceiro();
  }
  if (aba == TabSheetEquipamento) AbreHistoricoEquip();
  ativaDesativaTela(!Uma(situacao, "FCRO"));
  // Changing pages moves no row, so the scroll handler is called by hand to apply its rules to the
  // current attachment. It comes after the general switching, which would otherwise have the last
  // word.
  if (aba == tabAnexos && !Uma(situacao, "FCRO") && Q_NotaEntradaAnexos.AfterScroll)
    Q_NotaEntradaAnexos.AfterScroll(Q_NotaEntradaAnexos);
  verificaWorkflow();
}
