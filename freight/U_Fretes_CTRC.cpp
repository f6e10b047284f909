/*
 * Lists the road freight bills of one company over a period of issue dates and lets the user
 * insert, change, delete, cancel, reopen, release and print them or put them on a manifest.
 * FiltrarTipo fills Q_Fretes from the filter boxes, and Q_FretesAfterScroll then sets the buttons
 * from the current bill and from the company's parameters, so LeParametros has to run before it.
 * Record edits stay cached in Q_Fretes, pass the rules of Q_FretesBeforePost and are numbered by
 * NumeraFrete. Status changes bypass that cache: package routines and direct updates make them,
 * and the list is read again afterwards.
 */
#include "freight/U_Fretes_CTRC.h"

#include <cmath>

#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "freight/U_Fretes_CTRC_Detalhe.h"
#include "freight/U_ManifestoCarga.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

namespace {

// Looked up on each call rather than kept, so DataModule_Library must exist before anything here
// touches the database, the form's constructor included.
db::Database& Banco() { return DataModule_Library->Database1; }

// The bills with their parties, towns, carrier, driver and vehicle; wrapped in an outer
// select (and blank lines) so a caller can append a condition.
const char* const kSqlFretes = R"(SELECT * FROM (
SELECT /*PRG# 5128*/ F.ID_FRETE_CTRC, F.CODIGO_EMPRESA, F.NUMERO_CTRC, F.SERIE, TRUNC(F.DATA_EMISSAO) DATA_EMISSAO,
       F.DATA_RETORNO, F.DATA_PREVISAO_ENTREGA, F.SITUACAO, F.SITUACAO_CTE, F.LIBERADO, F.TIPO_CONHECIMENTO,
       F.TIPO_SERVICO, F.TIPO_FRETE, F.TIPO_PRECO, F.TIPO_VIAGEM, F.QUEMPAGA, F.ID_ENTIDADE_REMETENTE,
       F.ID_ENTIDADE_DESTINATARIO, F.ID_ENTIDADE_CONSIGNATARIO, F.PROPRIEDADE_RURAL_REMETENTE,
       F.PROPRIEDADE_RURAL_DESTINATARIO, F.ID_PROPRIEDADE_REMETENTE, F.ID_PROPRIEDADE_DESTINATARIO,
       F.ENDERECO_DESTINATARIO, F.CIDADE_DESTINATARIO, F.UF_DESTINATARIO, F.ENDERECO_CONSIGNATARIO,
       F.CIDADE_CONSIGNATARIO, F.UF_CONSIGNATARIO, F.ID_CIDADE_COLETA, F.ID_CIDADE_ENTREGA, F.ID_NATUREZA_CARGA,
       F.QTDE_VOLUMES, F.ESPECIE, F.PESO_FATURA, F.M3_LITROS, F.TOTAL_FATURA, F.UNIDADE_MEDIDA,
       F.SEQUENCIAL_NOTA_SAIDA, COALESCE(F.NOTA_SAIDA_TRANSPORTADA, NS.NOTA_SAIDA, 0) NOTA_SAIDA_TRANSPORTADA,
       F.SERIE_NF_TRANSPORTADA, F.EMISSAO_NF_TRANSPORTADA, F.TOTAL_NF_TRANSPORTADA, F.MODELO_NF_TRANSPORTADA,
       F.NOTA_PROPRIA, F.MARCA_VEICULO, F.PLACA, F.PLACA_CARRETA, F.UF_PLACA UF_PLACA_V, F.ID_CIDADE_PLACA,
       F.CODIGO_VEICULO, F.TRANSPORTADORA, F.CODIGO_MOTORISTA, F.ID_VIAGEM_TRANSPORTADORA, F.CODIGO_FRETE,
       F.ID_PRECO_FRETE, F.EMPRESA_ORIGEM_FRETE, F.PESO_FRETE, ROUND(F.VALOR_SUBTOTAL, 2) VALOR_SUBTOTAL,
       F.VALOR_SEC_CAT, F.VALOR_DESPESAS, F.VALOR_PEDAGIO, F.VALOR_OUTROS, ROUND(F.VALOR_TOTAL, 2) VALOR_TOTAL,
       ROUND(F.BASE_CALCULO, 2) BASE_CALCULO, F.ALIQUOTA, F.VALOR_ICMS, F.ALIQUOTA_REDUCAO,
       F.SITUACAO_TRIBUTACAO_ICMS, F.CODIGO_NATUREZA_OPERACAO, F.OBSERVACAO, F.NUMERO_RNTRC, F.SEGURADORA,
       F.NUMERO_APOLICE, F.AVERBACAO, F.RESPONSAVEL_SEGURO, F.USUARIO_CANCELAMENTO, F.ALTERADO,
       F.USUARIO_ALTERACAO, F.DATA_INCLUSAO, F.USUARIO_INCLUSAO, F.SEQUENCIAL_NOTA_ENTRADA,
       F.SEQUENCIAL_NOTA_SAIDA_FRETE, F.DATA_CANCELAMENTO, F.NOTAS_MANIFESTO,
       RE.NOME NOME_REMETENTE,
       CASE WHEN RE.ENDERECO IS NULL OR RE.NUMERO IS NULL THEN NULL ELSE RE.ENDERECO || ' ' || RE.NUMERO END END_REMETENTE,
       RE.CIDADE CID_REMETENTE, RE.UF UF_REMETENTE, RE.CPF_CNPJ CPF_CNPJ_REMETENTE, RE.RG_INSCRICAO RG_INSC_REMETENTE,
       DE.NOME NOME_DESTINATARIO,
       CASE WHEN DE.ENDERECO IS NULL OR DE.NUMERO IS NULL THEN NULL ELSE DE.ENDERECO || ' ' || DE.NUMERO END END_DESTIN,
       DE.CIDADE CID_DESTIN, DE.UF UF_DESTIN, DE.CPF_CNPJ CPF_CNPJ_DESTINATARIO, DE.RG_INSCRICAO RG_INSC_DESTINATARIO,
       CO.NOME NOME_CONSIGNATARIO, CO.CPF_CNPJ CPF_CNPJ_CONSIGNATARIO, CO.RG_INSCRICAO RG_INSC_CONSIGNATARIO,
       CC.DESCRICAO CIDADE_COLETA, CC.UF UF_COLETA, CE.DESCRICAO CIDADE_ENTREGA, CE.UF UF_ENTREGA,
       CP.DESCRICAO CIDADE_PLACA, CP.UF UF_PLACA,
       NS.CODIGO_EMPRESA EMPRESA_NOTA, NS.NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO,
       NC.DESCRICAO DESCRICAO_NATUREZA,
       DECODE(F.QUEMPAGA, 0, 'Pago', 1, 'A Pagar', 3, 'Pago por') PAGO_PAGAR,
       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA,
       T.CIDADE CIDADE_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.TELEFONE TELEFONE_TRANSPORTADORA,
       M.NOME NOME_MOTORISTA, M.CNH CNH_MOTORISTA, ME.CPF_CNPJ CPF_MOTORISTA, ME.NUMERO_RG RG_MOTORISTA,
       ME.FONE FONE_MOTORISTA, SUBSTR(EQ.DESCRICAO, 1, 30) DESCRICAO_VEICULO,
       DECODE(F.UNIDADE_MEDIDA, 0, 'M3', 1, 'KG', 2, 'TON', 3, 'UNIDADE', 4, 'LITROS') DESCRICAO_UNIDADE
  FROM TALVO_PEC.FRETE_CTRC F
  JOIN TALVO_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE
  JOIN TALVO_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO
  JOIN TALVO_PEC.NATUREZA_CARGA NC ON NC.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA
  JOIN TALVO_FIN.CIDADE CC ON CC.ID_CIDADE = F.ID_CIDADE_COLETA
  JOIN TALVO_FIN.CIDADE CE ON CE.ID_CIDADE = F.ID_CIDADE_ENTREGA
  LEFT JOIN TALVO_VEN.ENTIDADE CO ON CO.ID_ENTIDADE = F.ID_ENTIDADE_CONSIGNATARIO
  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_FIN.CIDADE CP ON CP.ID_CIDADE = F.ID_CIDADE_PLACA
  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = F.SITUACAO_TRIBUTACAO_ICMS
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = F.TRANSPORTADORA
  LEFT JOIN TALVO_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = F.CODIGO_MOTORISTA
  LEFT JOIN TALVO_VEN.ENTIDADE ME ON ME.ID_ENTIDADE = M.ID_ENTIDADE
  LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = F.CODIGO_VEICULO
 WHERE F.CODIGO_EMPRESA = :EMPRESA
   AND F.SITUACAO IN (:PENDENTES, :IMPRESSOS, :CANCELADOS)
   AND TRUNC(F.DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL
) X


)";

// The columns the screens write, in the order of both statements.
const char* const kColunas[] = {
    "CODIGO_EMPRESA", "NUMERO_CTRC", "SERIE", "DATA_EMISSAO", "DATA_RETORNO", "DATA_PREVISAO_ENTREGA",
    "SITUACAO_CTE", "TIPO_CONHECIMENTO", "TIPO_SERVICO", "TIPO_FRETE", "TIPO_PRECO", "TIPO_VIAGEM", "QUEMPAGA",
    "ID_ENTIDADE_REMETENTE", "ID_ENTIDADE_DESTINATARIO", "ID_ENTIDADE_CONSIGNATARIO", "ID_PROPRIEDADE_REMETENTE",
    "ID_PROPRIEDADE_DESTINATARIO", "ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO",
    "ENDERECO_CONSIGNATARIO", "CIDADE_CONSIGNATARIO", "UF_CONSIGNATARIO", "ID_CIDADE_COLETA", "ID_CIDADE_ENTREGA",
    "ID_NATUREZA_CARGA", "QTDE_VOLUMES", "ESPECIE", "PESO_FATURA", "M3_LITROS", "TOTAL_FATURA", "UNIDADE_MEDIDA",
    "SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA_TRANSPORTADA", "SERIE_NF_TRANSPORTADA", "EMISSAO_NF_TRANSPORTADA",
    "TOTAL_NF_TRANSPORTADA", "MODELO_NF_TRANSPORTADA", "NOTA_PROPRIA", "MARCA_VEICULO", "PLACA", "PLACA_CARRETA",
    "ID_CIDADE_PLACA", "CODIGO_VEICULO", "TRANSPORTADORA", "CODIGO_MOTORISTA", "ID_VIAGEM_TRANSPORTADORA",
    "ID_PRECO_FRETE", "EMPRESA_ORIGEM_FRETE", "PESO_FRETE", "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA",
    "VALOR_ICMS", "ALIQUOTA_REDUCAO", "SITUACAO_TRIBUTACAO_ICMS", "OBSERVACAO", "NUMERO_RNTRC", "SEGURADORA",
    "NUMERO_APOLICE", "AVERBACAO", "RESPONSAVEL_SEGURO", "USUARIO_CANCELAMENTO"};

// Columns an empty value of which the insert writes as 0.
const char* const kZeroNoInsert[] = {"PROPRIEDADE_RURAL_REMETENTE", "PROPRIEDADE_RURAL_DESTINATARIO", "CODIGO_FRETE",
                                     "VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO",
                                     "VALOR_OUTROS"};

bool Vazio(const db::Field& f) { return f.IsNull() || f.AsString().empty(); }
// For ids and codes, where 0 means nothing was chosen. Vazio is tested first, so AsFloat is not
// asked of a null or empty field.
bool VazioOuZero(const db::Field& f) { return Vazio(f) || f.AsFloat() == 0; }

// A failed rule: its message, the page and field of the record dialog, and the post abandoned.
[[noreturn]] void Recusa(TF_Fretes_CTRC_Detalhe* d, const std::string& texto, int pagina, const char* campo,
                         bool erro = false) {
  // The message comes first, then the dialog is taken to the field, and Abort leaves by exception,
  // which is what keeps the promise of noreturn. The dialog pointer may be null, in which case
  // just the message is shown. Code after a call to Recusa can therefore rely on the rule having
  // passed.
  ui::MessageDlg(texto, erro ? ui::mtError : ui::mtInformation, ui::mbOK);
  if (d) d->MostraCampo(pagina, campo);
  ui::Abort();
}

}  // namespace

// Builds the controls, the SQL and the handlers but opens no query: the company list, the
// parameters and the bills are read in FormShow, once there is a company to ask for.
TF_Fretes_CTRC::TF_Fretes_CTRC(ui::Component* owner) : TF_EntryGrid2(owner, "F_Fretes_CTRC") {
  SetCaption("Conhecimento de Transportes Rodoviário de Cargas");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(1000, 560);

  B_Print->SetCaption("&Imprime");
  B_Print->SetHint("Imprime o Frete");
  B_Visualiza = new ui::SpeedButton(this, "B_Visualiza", ToolBar1);
  B_Visualiza->SetCaption("&Visualiza");
  B_Visualiza->SetHint("Visualiza o frete");
  B_Cancela = new ui::SpeedButton(this, "B_Cancela", ToolBar1);
  B_Cancela->SetCaption("&Cancelar");
  B_Libera = new ui::SpeedButton(this, "B_Libera", ToolBar1);
  B_Libera->SetCaption("&Liberar");
  b_liberar_emissao = new ui::SpeedButton(this, "b_liberar_emissao", ToolBar1);
  b_liberar_emissao->SetCaption("Libera&r p/ Emissão");
  B_Manifesto = new ui::SpeedButton(this, "B_Manifesto", ToolBar1);
  B_Manifesto->SetCaption("&Manifesto");
  B_ImprimeManifesto = new ui::SpeedButton(this, "B_ImprimeManifesto", ToolBar1);
  B_ImprimeManifesto->SetCaption("&Imprime Manifesto");
  B_ImprimeManifesto->SetHint("Imprime relatório de conferência");
  // Each button as wide as its caption (the bar packs them), the exit last: all of them fit the window.
  B_Sair->SetLeft(ToolBar1->Width());

  auto* filtro = new ui::Panel(this, "pnlFiltro", this);
  filtro->SetAlign(ui::Align::Top);
  filtro->SetHeight(56);
  lbEmpresa = new ui::Label(this, "lbEmpresa", filtro);
  lbEmpresa->SetCaption("Empresa");
  lbEmpresa->SetBounds(8, 4, 200, 16);
  cbEmpresa = new ui::ComboBox(this, "cbEmpresa", filtro);
  cbEmpresa->SetBounds(8, 22, 330, 24);
  lbPeriodo = new ui::Label(this, "lbPeriodo", filtro);
  lbPeriodo->SetCaption("Período de Emissão");
  lbPeriodo->SetBounds(348, 4, 200, 16);
  edtDataInicial = new ui::DateEdit(this, "edtDataInicial", filtro);
  edtDataInicial->SetBounds(348, 22, 100, 24);
  edtDataFinal = new ui::DateEdit(this, "edtDataFinal", filtro);
  edtDataFinal->SetBounds(454, 22, 100, 24);
  cbPendentes = new ui::CheckBox(this, "cbPendentes", filtro);
  cbPendentes->SetCaption("Pendentes");
  cbPendentes->SetBounds(570, 24, 100, 20);
  cbImpressos = new ui::CheckBox(this, "cbImpressos", filtro);
  cbImpressos->SetCaption("Impressos");
  cbImpressos->SetBounds(670, 24, 100, 20);
  cbCancelados = new ui::CheckBox(this, "cbCancelados", filtro);
  cbCancelados->SetCaption("Cancelados");
  cbCancelados->SetBounds(770, 24, 110, 20);
  // Ticked before OnClick is assigned below, so this cannot start FiltrarTipo while the queries
  // still have no database or text.
  cbPendentes->SetChecked(true);
  const std::pair<ui::CheckBox*, const char*> caixas[] = {{cbPendentes, "P"}, {cbImpressos, "I"}, {cbCancelados, "C"}};
  // The boxes take their text colour from the same CorSituacao that paints the grid rows, so they
  // double as the legend of the list. A new status colour belongs in that function, not here.
  for (const auto& [caixa, sit] : caixas) {
    QPalette p = caixa->Widget()->palette();
    p.setColor(QPalette::WindowText, CorSituacao(sit));
    caixa->Widget()->setPalette(p);
    caixa->OnClick = [this](ui::Component*) { ui::Dispatch(this, [this] { FiltrarTipo(); }); };
  }

  Q_Fretes.SetDatabase(&Banco());
  // Posts and deletes stay in memory until ApplyUpdates, which sends them through the three
  // statements of Upd_Fretes. That lets ExcluirFretes remove several bills and still take
  // everything back with CancelUpdates.
  Q_Fretes.SetCachedUpdates(true);
  Q_Fretes.SetUpdateObject(&Upd_Fretes);
  // The inner joins on sender, recipient, nature of cargo and the two towns mean that a bill
  // lacking one of these would not appear in the list. Q_FretesBeforePost requires the same five
  // ids of each bill it lets through.
  Q_Fretes.SQL().SetText(kSqlFretes);
  // ID_FRETE_CTRC and LIBERADO go into the insert alone, and SITUACAO into neither statement, so
  // saving a bill in the dialog cannot release it or change its status. After the first column,
  // insCols reads "ID_FRETE_CTRC, LIBERADO, CODIGO_EMPRESA" and sets reads "CODIGO_EMPRESA =
  // :CODIGO_EMPRESA". Columns and values grow in step, so a column added to one string must be
  // added to the other.
  std::string insCols = "ID_FRETE_CTRC, LIBERADO", insVals = ":ID_FRETE_CTRC, NVL(:LIBERADO, 0)", sets;
  for (const char* c : kColunas) {
    const std::string col = c;
    const std::string param = col == "UF_PLACA" ? "UF_PLACA_V" : col;
    insCols += ", " + col;
    insVals += ", :" + param;
    if (!sets.empty()) sets += ", ";
    sets += col + " = :" + param;
  }
  // The zero replaces a null on insert; the update writes the field as it stands, so a value
  // blanked while editing is stored blank.
  for (const char* c : kZeroNoInsert) {
    insCols += std::string(", ") + c;
    insVals += std::string(", NVL(:") + c + ", 0)";
    sets += std::string(", ") + c + " = :" + c;
  }
  // The parameter is UF_PLACA_V because the select gives the bill's own column that name: its
  // UF_PLACA is the state of the plate's town, from CIDADE. Binding :UF_PLACA would store the
  // town's state over the one typed. The inclusion date and user come from the database server and
  // are absent from the update, so later edits keep them.
  insCols += ", UF_PLACA, CODIGO_NATUREZA_OPERACAO, DATA_INCLUSAO, USUARIO_INCLUSAO";
  insVals += ", :UF_PLACA_V, TRUNC(:CODIGO_NATUREZA_OPERACAO), SYSDATE, USER";
  sets += ", UF_PLACA = :UF_PLACA_V, CODIGO_NATUREZA_OPERACAO = TRUNC(:CODIGO_NATUREZA_OPERACAO)"
          ", ALTERADO = :ALTERADO, USUARIO_ALTERACAO = :USUARIO_ALTERACAO";
  Upd_Fretes.InsertSQL.SetText("INSERT /*PRG# 14960*/ INTO TALVO_PEC.FRETE_CTRC (" + insCols + ") VALUES (" + insVals +
                               ")");
  Upd_Fretes.ModifySQL.SetText("UPDATE /*PRG# 14960*/ TALVO_PEC.FRETE_CTRC SET " + sets +
                               " WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
  Upd_Fretes.DeleteSQL.SetText("DELETE /*PRG# 14960*/ FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC");
  // Set again at each opening, since FiltrarTipo closes and reopens the query. Required is turned
  // off for the joined columns as well as the bill's own, leaving Q_FretesBeforePost to decide
  // what is mandatory, with its own messages and the field to go to.
  Q_Fretes.AfterOpen = [this](db::DataSet&) {
    for (const char* c : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"}) Q_Fretes.FieldByName(c).DisplayFormat = ",0.00";
    for (int i = 0; i < Q_Fretes.FieldCount(); ++i) Q_Fretes.Fields(i).Required = false;
  };
  Q_Fretes.AfterInsert = [this](db::DataSet&) { Q_FretesAfterInsert(); };
  Q_Fretes.BeforePost = [this](db::DataSet&) { Q_FretesBeforePost(); };
  Q_Fretes.AfterScroll = [this](db::DataSet&) { Q_FretesAfterScroll(); };

  Q_Parametros.SetDatabase(&Banco());
  // The join to FORNECEDOR is an inner one: a company whose parameters name no existing freight
  // supplier yields no row, and Parametro then answers 0 for every column, UTILIZA_CTE included.
  Q_Parametros.SQL().SetText(
      "SELECT /*PRG# 5128*/ P.FORNECEDOR_TITULO_FRETE, F.ID_ENTIDADE, P.OBSERVACAO_CTRC, P.ICMS_PAGO_TOMADOR,"
      "       P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE, P.CONTROLA_CTRC_EMPRESA, P.UTILIZA_CTE,"
      "       P.IDENTIFICACAO_AMBIENTE_CTE, P.SERIE_CTE, P.CATEGORIA_FRETE_SAIDA"
      "  FROM TALVO_VEN.PARAMETROS P"
      "  JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = P.FORNECEDOR_FRETE"
      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  Q_Empresa.SetDatabase(&Banco());
  // Lists the companies for which PERMISSAO_EMPRESA answers 1 for this database session. ORDER BY
  // 2 sorts the composed name as text, and the padded code in front keeps numeric order: company 3
  // becomes "(03) ..." and comes before "(12) ...".
  Q_Empresa.SQL().SetText(
      "SELECT /*PRG# 5128*/ E.CODIGO_EMPRESA, '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL NOME,"
      "       E.UF, E.CIDADE, E.RAMO_ATIVIDADE"
      "  FROM TALVO_FIS.EMPRESA E WHERE TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY 2");
  Q_PropriedadeRural.SetDatabase(&Banco());
  Q_PropriedadeRural.SQL().SetText(
      "SELECT /*PRG# 5128*/ P.DESCRICAO \"Propriedade\", CI.DESCRICAO \"Cidade\", CI.UF \"UF\", P.ENDERECO \"Endereco\","
      "       P.INSCRICAO_PRODUTOR \"Inscricao\", E.CPF_CNPJ \"CPF\""
      "  FROM TALVO_PEC.PROPRIEDADE_RURAL P"
      "  LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE"
      "  LEFT JOIN TALVO_FIN.CEP C ON C.CEP = P.CEP"
      "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE"
      " WHERE P.ID_PROPRIEDADE_RURAL = :Propriedade");

  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetMultiSelect(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"NUMERO_CTRC", "Número", 70},        {"DATA_EMISSAO", "Emissão", 80},
                 {"NOME_REMETENTE", "Remetente", 230}, {"NOME_DESTINATARIO", "Destinatário", 230},
                 {"PESO_FRETE", "Peso Frete", 90},     {"VALOR_TOTAL", "Valor Total", 90},
                 {"PAGO_PAGAR", "Tipo", 70},           {"SEQUENCIAL_ROMANEIO", "Romaneio", 80}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + k.campo, DBGrid1, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  DBGrid1->SetDataSource(&DS_Fretes);
  // A selected row is drawn in white whatever its status; the status colour returns when the
  // selection leaves it.
  DBGrid1->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& i) {
    i.FontColor = i.Selected ? QColor(Qt::white) : CorSituacao(i.Record.Value("SITUACAO").AsString());
  };
  DBGrid1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::Dispatch(this, [this, c] { OnCliqueTitulo(c); });
  };
  Grid = DBGrid1;
  MainTable = &Q_Fretes;

  OnShow = ui::Handler(this, &TF_Fretes_CTRC::FormShow);
  for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->OnClick = ui::Handler(this, &TF_Fretes_CTRC::B_NovoClick);
  // The menu items pass the matching button instead of themselves, because B_NovoClick tells the
  // three operations apart by comparing the sender with the button pointers. Any other sender
  // would open and free the dialog without doing anything.
  Novo1->OnClick = [this](ui::Component*) { B_NovoClick(B_Novo); };
  Altera1->OnClick = [this](ui::Component*) { B_NovoClick(B_Altera); };
  Exclui1->OnClick = [this](ui::Component*) { B_NovoClick(B_Exclui); };
  // A double click does not go through the button, so its enabled state is checked here; otherwise
  // a user barred from altering could still get in this way.
  DBGrid1->OnDblClick = [this](ui::Component*) {
    if (B_Altera->Enabled()) B_NovoClick(B_Altera);
  };
  B_Cancela->OnClick = ui::Handler(this, &TF_Fretes_CTRC::B_CancelaClick);
  B_Libera->OnClick = ui::Handler(this, &TF_Fretes_CTRC::B_LiberaClick);
  B_Print->OnClick = ui::Handler(this, &TF_Fretes_CTRC::B_PrintClick);
  B_Visualiza->OnClick = ui::Handler(this, &TF_Fretes_CTRC::B_PrintClick);
  Imprime1->OnClick = [this](ui::Component*) { B_PrintClick(B_Print); };
  RDprint1.TamanhoQteLinhas = 48;
  RDprint1.TamanhoQteColunas = 100;
  RDprint1.TamanhoQteLPP = print::TamanhoLPP::Seis;
  RDprint1.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
  RDprint1.PortaComunicacao = "LPT1";
  RDprint1.Copias = 1;
  RDprint1.Titulo = "Emissão dos Fretes";
  b_liberar_emissao->OnClick = ui::Handler(this, &TF_Fretes_CTRC::b_liberar_emissaoClick);
  B_Manifesto->OnClick = ui::Handler(this, &TF_Fretes_CTRC::B_ManifestoClick);
  B_ImprimeManifesto->OnClick = ui::Handler(this, &TF_Fretes_CTRC::B_ImprimeManifestoClick);
  ConfiguraConferenciaManifesto(RDprintManifesto);
  // The parameters are read before the bills: FiltrarTipo ends in Q_FretesAfterScroll, which takes
  // UTILIZA_CTE and the environment from Q_Parametros. In the opposite order the buttons would
  // follow the previous company's settings.
  cbEmpresa->OnSelect = [this](ui::Component*) {
    ui::Dispatch(this, [this] {
      LeParametros();
      FiltrarTipo();
    });
  };
  // Leaving the final date reads the list again. The initial date has no handler of its own and
  // takes effect at the next FiltrarTipo.
  edtDataFinal->OnExit = [this](ui::Component*) { ui::Dispatch(this, [this] { FiltrarTipo(); }); };
}

QColor TF_Fretes_CTRC::CorSituacao(const std::string& situacao) {
  if (situacao == "P") return QColor(Qt::blue);
  if (situacao == "I") return QColor(Qt::black);
  return QColor(Qt::red);
}

// The code sits beside each item of the combo, not in its text. With nothing chosen the answer is
// 0, which the queries then use as the company code, so callers need no separate test for an empty
// combo.
double TF_Fretes_CTRC::Empresa() const {
  const int i = cbEmpresa->ItemIndex();
  return i < 0 ? 0 : cbEmpresa->ItemObject(i);
}

// Prepares the screen in a fixed order: companies, period, parameters, then bills. When
// editar_frete is set, the company and dates already on the screen are kept; otherwise they start
// from the current company and today.
void TF_Fretes_CTRC::FormShow(ui::Component* sender) {
  TF_EntryGrid2::FormShow(sender);
  // Taken before the combo is refilled, since Empresa() reads the selected item and the refill
  // replaces the items.
  const double mantida = Empresa();
  Q_Empresa.Close();
  Q_Empresa.Open();
  std::vector<std::string> nomes;
  std::vector<int> codigos;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
    nomes.push_back(Q_Empresa.FieldByName("NOME").AsString());
    codigos.push_back(static_cast<int>(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsInteger()));
  }
  cbEmpresa->SetItems(nomes);
  for (size_t i = 0; i < codigos.size(); ++i) cbEmpresa->SetItemObject(static_cast<int>(i), codigos[i]);
  const double empresa = editar_frete ? mantida : static_cast<double>(EmpresaAtual());
  for (size_t i = 0; i < codigos.size(); ++i)
    if (codigos[i] == static_cast<int>(empresa)) cbEmpresa->SetItemIndex(static_cast<int>(i));
  // A kept company that is no longer in the permitted list leaves the combo blank, so that another
  // company's bills are not shown in its place.
  if (editar_frete && Empresa() != empresa) cbEmpresa->SetItemIndex(-1);
  if (!editar_frete) {
    // Today by the database server's clock, not the workstation's. The floor drops the time of
    // day: 45000.75 becomes 45000.
    const db::TDateTime hoje = std::floor(DataHoraServidor());
    edtDataInicial->SetDate(hoje);
    edtDataFinal->SetDate(hoje);
  }
  LeParametros();
  b_liberar_emissao->SetVisible(Parametro("UTILIZA_CTE") == 1);
  FiltrarTipo();
}

// Reloads the parameters of the chosen company and moves Q_Empresa to its row.
// B_ImprimeManifestoClick depends on that position, as it takes the city from whichever company
// row is current.
void TF_Fretes_CTRC::LeParametros() {
  Q_Parametros.Close();
  Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
  Q_Parametros.Open();
  if (!Q_Empresa.Active()) return;
  Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(Empresa()));
}

// A closed query, no row, a null and an empty column all read as 0, so tests such as UTILIZA_CTE
// == 1 treat a missing setting as switched off. Meant for whole-number columns: a decimal part
// would be lost.
int TF_Fretes_CTRC::Parametro(const char* coluna) const {
  if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return 0;
  const db::Field& f = Q_Parametros.FieldByName(coluna);
  return f.IsNull() || f.AsString().empty() ? 0 : static_cast<int>(f.AsInteger());
}

// Runs the bill query again from the filter boxes. Everything that changes bills outside Q_Fretes
// ends here, because the rows in memory would otherwise keep the old status.
void TF_Fretes_CTRC::FiltrarTipo() {
  Q_Fretes.Close();
  // The SQL has three fixed places in its IN list, so a box left clear sends a blank, which
  // matches none of the three letters. With just the pending box ticked the condition is SITUACAO
  // IN ('P', ' ', ' ').
  Q_Fretes.ParamByName("PENDENTES").SetAsString(cbPendentes->Checked() ? "P" : " ");
  Q_Fretes.ParamByName("IMPRESSOS").SetAsString(cbImpressos->Checked() ? "I" : " ");
  Q_Fretes.ParamByName("CANCELADOS").SetAsString(cbCancelados->Checked() ? "C" : " ");
  Q_Fretes.ParamByName("EMPRESA").SetAsFloat(Empresa());
  // The query compares TRUNC(DATA_EMISSAO), so both limits must be bare dates. With the same day
  // in both boxes, a bill issued at 15:30 that day is still found.
  Q_Fretes.ParamByName("DATA_INICIAL").SetAsDateTime(std::floor(edtDataInicial->Date()));
  Q_Fretes.ParamByName("DATA_FINAL").SetAsDateTime(std::floor(edtDataFinal->Date()));
  Q_Fretes.Open();
  // Called directly as well, so the buttons are right whether or not the opening moved the cursor,
  // as with an empty result.
  Q_FretesAfterScroll();
}

void TF_Fretes_CTRC::Q_FretesAfterScroll() {
  const bool vazio = !Q_Fretes.Active() || Q_Fretes.IsEmpty();
  const std::string sit = vazio ? std::string() : Q_Fretes.FieldByName("SITUACAO").AsString();
  const bool liberado = !vazio && Q_Fretes.FieldByName("LIBERADO").AsString() == "1";
  if (!liberado) {
    b_liberar_emissao->SetCaption("Libera&r p/ Emissão");
    b_liberar_emissao->SetEnabled(!vazio);
  } else {
    // The caption is more than a label: b_liberar_emissaoClick compares it with this exact text to
    // choose between releasing and reopening. Change it in both places or the button will do the
    // other job.
    b_liberar_emissao->SetCaption("Libera&r p/ Alteração");
    b_liberar_emissao->SetEnabled(Q_Fretes.FieldByName("SITUACAO_CTE").AsString() == "D");
  }
  B_Exclui->SetEnabled(!NO_Delete && sit == "P");
  const bool cte = Parametro("UTILIZA_CTE") == 1;
  const bool producao = Parametro("IDENTIFICACAO_AMBIENTE_CTE") == 1;
  // Remembered because the button is switched on a few lines below; for a company using CT-e
  // outside production its earlier state is put back.
  const bool visualiza = B_Visualiza->Enabled();
  B_Print->SetEnabled(!vazio && sit == "P");
  B_Libera->SetEnabled(!vazio && sit != "P");
  B_Visualiza->SetEnabled(true);
  for (ui::SpeedButton* b : {B_Cancela, B_Manifesto, B_ImprimeManifesto}) b->SetEnabled(sit == "I");
  if (cte) {
    b_liberar_emissao->SetEnabled(!vazio);
    if (!producao) {
      B_Visualiza->SetEnabled(visualiza);
    } else {
      // In production a company using CT-e loses these five buttons for every status. For a
      // pending bill not yet released that leaves printing, the release button and, if the user
      // may delete, B_Exclui.
      for (ui::SpeedButton* b : {B_Visualiza, B_Cancela, B_Libera, B_Manifesto, B_ImprimeManifesto}) b->SetEnabled(false);
    }
  }
}

// Starting values of a new bill. The amounts begin at 0 rather than null, and LIBERADO at 0, so
// the bill starts unreleased. SITUACAO is not set here, nor does the insert statement name it, so
// the status of a new row comes from the database.
void TF_Fretes_CTRC::Q_FretesAfterInsert() {
  const std::pair<const char*, db::Value> padroes[] = {
      {"NOTA_PROPRIA", db::Value(1)},     {"PROPRIEDADE_RURAL_REMETENTE", db::Value(0)},
      {"PROPRIEDADE_RURAL_DESTINATARIO", db::Value(0)}, {"TIPO_VIAGEM", db::Value("I")},
      {"TIPO_CONHECIMENTO", db::Value("N")},             {"SITUACAO_CTE", db::Value("D")},
      {"TIPO_SERVICO", db::Value(0)},                    {"TIPO_FRETE", db::Value("P")},
      {"VALOR_SUBTOTAL", db::Value(0)},   {"VALOR_SEC_CAT", db::Value(0)}, {"VALOR_DESPESAS", db::Value(0)},
      {"VALOR_PEDAGIO", db::Value(0)},    {"VALOR_OUTROS", db::Value(0)},  {"VALOR_TOTAL", db::Value(0)},
      {"BASE_CALCULO", db::Value(0)},     {"ALIQUOTA", db::Value(0)},      {"VALOR_ICMS", db::Value(0)},
      {"CODIGO_FRETE", db::Value(0)},     {"LIBERADO", db::Value(0)}};
  for (const auto& [campo, valor] : padroes) Q_Fretes.FieldByName(campo).SetValue(valor);
}

// Checks and completes the bill before it is posted. A refusal raises an exception, so the first
// rule that fails is the one reported and nothing after it runs. The rules for CT-e companies come
// before those for all companies. NumeraFrete stays last: it locks the table of bills or draws a
// number, which a bill still to be refused should not cause.
void TF_Fretes_CTRC::Q_FretesBeforePost() {
  db::Query& q = Q_Fretes;
  TF_Fretes_CTRC_Detalhe* d = F_Fretes_CTRC_Detalhe;
  // True when the query returns at least one row. The names in the list must be those in the SQL
  // without the colon, and a name used twice in the text, like :s below, is given once.
  auto existe = [](const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& params) {
    db::Query c(&Banco());
    c.SQL().SetText(sql);
    for (const auto& [n, v] : params) c.ParamByName(n).SetValue(v);
    c.Open();
    return !c.IsEmpty();
  };
  // An empty return date takes the issue date. If that one is empty too, nothing is gained here
  // and the issue date rule below refuses the bill.
  if (Vazio(q.FieldByName("DATA_RETORNO"))) q.FieldByName("DATA_RETORNO").SetValue(q.FieldByName("DATA_EMISSAO").Value());
  if (Vazio(q.FieldByName("NUMERO_CTRC"))) Recusa(d, "É necessário Informar o número CTRC!", 0, "NUMERO_CTRC");
  if (Vazio(q.FieldByName("DATA_EMISSAO"))) Recusa(d, "É necessário Informar a data de Emissão!", 0, "DATA_EMISSAO");
  const std::string situacaoIcms = q.FieldByName("SITUACAO_TRIBUTACAO_ICMS").AsString();
  // Matches the code padded to three digits or as typed, so "40" finds "040". The brackets around
  // the OR are needed because one use appends an AND condition; without them that condition would
  // bind to the second alternative alone.
  const std::string sqlSituacao =
      "SELECT /*PRG# 5128*/ CODIGO_TIPO_REDUCAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA"
      " WHERE (CODIGO_SITUACAO_TRIBUTARIA = LPAD(:s, 3, '0') OR CODIGO_SITUACAO_TRIBUTARIA = :s)";
  if (Parametro("UTILIZA_CTE") == 1) {
    if (Vazio(q.FieldByName("ID_CIDADE_COLETA"))) Recusa(d, "É necessário Informar o Local de Coleta!", 1, "ID_CIDADE_COLETA");
    if (Vazio(q.FieldByName("TOTAL_FATURA"))) Recusa(d, "É necessário Informar o Valor da Fatura!", 2, "TOTAL_FATURA");
    if (Vazio(q.FieldByName("ID_CIDADE_ENTREGA"))) Recusa(d, "É necessário Informar o Local da Entrega!", 1, "ID_CIDADE_ENTREGA");
    if (Vazio(q.FieldByName("ID_ENTIDADE_REMETENTE")))
      Recusa(d, "É necessário Informar dados do Remetente!", 0, "ID_ENTIDADE_REMETENTE");
    if (Vazio(q.FieldByName("ID_ENTIDADE_DESTINATARIO")))
      Recusa(d, "É necessário Informar dados do Destinatário!", 0, "ID_ENTIDADE_DESTINATARIO");
    if (situacaoIcms.empty())
      Recusa(d, "É necessário Informar a Situação Tributária do ICMS!", 0, "SITUACAO_TRIBUTACAO_ICMS");
    // The reduction rate is demanded only when the tax situation has a reduction type other than
    // 0; with a null or 0 type the rate may stay empty. A code not on file passes here and is
    // caught by the existence check that closes this block.
    if (existe(sqlSituacao + " AND NVL(CODIGO_TIPO_REDUCAO, 0) <> 0", {{"s", db::Value(situacaoIcms)}}) &&
        (q.FieldByName("ALIQUOTA_REDUCAO").IsNull() || q.FieldByName("ALIQUOTA_REDUCAO").AsFloat() == 0))
      Recusa(d, "É necessário informar o campo Alíquota de Redução!", 0, "ALIQUOTA_REDUCAO");
    if (Vazio(q.FieldByName("CODIGO_NATUREZA_OPERACAO")))
      Recusa(d, "É necessário Informar o CFOP.", 0, "CODIGO_NATUREZA_OPERACAO");
    if (Vazio(q.FieldByName("QUEMPAGA"))) Recusa(d, "É necessário Informar o campo Quem Paga do Frete!", 0, "QUEMPAGA");
    if (Vazio(q.FieldByName("CODIGO_VEICULO")))
      Recusa(d, "É necessário Informar o campo Código Veículo!", 0, "CODIGO_VEICULO");
    if (!existe(sqlSituacao, {{"s", db::Value(situacaoIcms)}}))
      Recusa(d, "Situação Tributária ICMS inexistente !", 0, "SITUACAO_TRIBUTACAO_ICMS", true);
  }
  q.FieldByName("OBSERVACAO").SetAsString(Maiusculas(q.FieldByName("OBSERVACAO").AsString()));
  q.FieldByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
  // Applies to changes alone. The insert statement has neither of these columns, so a new bill is
  // stored without a mark of alteration.
  if (q.State() != db::DataSetState::Insert) {
    q.FieldByName("USUARIO_ALTERACAO").SetAsString(UsuarioAtual());
    q.FieldByName("ALTERADO").SetAsInteger(1);
  }
  // These rules hold for every company and are stricter than the CT-e ones: there an id of 0
  // counts as filled in, here it is refused.
  if (VazioOuZero(q.FieldByName("ID_ENTIDADE_REMETENTE")))
    Recusa(d, "O campo Entidade do Remetente não foi informado!", 0, "ID_ENTIDADE_REMETENTE");
  if (VazioOuZero(q.FieldByName("ID_ENTIDADE_DESTINATARIO")))
    Recusa(d, "O campo Entidade do Destinatário não foi informado!", 0, "ID_ENTIDADE_DESTINATARIO");
  if (VazioOuZero(q.FieldByName("ID_NATUREZA_CARGA")))
    Recusa(d, "O campo Natureza Carga não foi informado!", 2, "ID_NATUREZA_CARGA");
  if (VazioOuZero(q.FieldByName("ID_CIDADE_COLETA")))
    Recusa(d, "O campo Local de Coleta não foi informado!", 1, "ID_CIDADE_COLETA");
  if (VazioOuZero(q.FieldByName("ID_CIDADE_ENTREGA")))
    Recusa(d, "O campo Local de Entrega não foi informado!", 1, "ID_CIDADE_ENTREGA");
  if (Vazio(q.FieldByName("CODIGO_NATUREZA_OPERACAO")))
    Recusa(d, "O campo CFOP não foi informado!", 0, "CODIGO_NATUREZA_OPERACAO");
  // The code is compared as a number, so leading zeros in the stored text make no difference, and
  // it has to belong to an operation of type S.
  if (!existe("SELECT /*PRG# 5128*/ 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE TO_NUMBER(CODIGO_NATUREZA_OPERACAO) = :c"
              "   AND OPERACAO = 'S'",
              {{"c", q.FieldByName("CODIGO_NATUREZA_OPERACAO").Value()}}))
    Recusa(d, "Natureza de Operação inexistente !", 0, "CODIGO_NATUREZA_OPERACAO", true);
  // A trip is optional, and this is a question rather than a refusal. A bill with a trip but no
  // driver or plate also raises it, since a comparison with null finds no row. The dialog is the
  // last condition, so it appears only when the trip does not match.
  if (!Vazio(q.FieldByName("ID_VIAGEM_TRANSPORTADORA")) &&
      !existe("SELECT /*PRG# 5128*/ 1 FROM TALVO_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = :v"
              "   AND CODIGO_MOTORISTA = :m AND PLACA_VEICULO = :p",
              {{"v", q.FieldByName("ID_VIAGEM_TRANSPORTADORA").Value()},
               {"m", q.FieldByName("CODIGO_MOTORISTA").Value()},
               {"p", q.FieldByName("PLACA").Value()}}) &&
      ui::MessageDlg("Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ",
                     ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
    ui::Abort();
  // Only for CT-e companies with a vehicle chosen. The missing data belongs to the vehicle's own
  // record, so the user has to complete it there before this bill can be saved.
  if (!Vazio(q.FieldByName("CODIGO_VEICULO")) && Parametro("UTILIZA_CTE") == 1 &&
      existe("SELECT /*PRG# 5128*/ 1 FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :v AND RNTRC IS NULL",
             {{"v", q.FieldByName("CODIGO_VEICULO").Value()}}))
    Recusa(d, "É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!", 0,
           "CODIGO_VEICULO", true);
  // Asks for confirmation when the company's freight category has REGISTRO_70 = 1 and at least one
  // of the four facts of the carried invoice is empty. The category is looked up first, so for
  // other companies the fields are not examined and no question appears.
  if (existe("SELECT /*PRG# 5128*/ 1 FROM TALVO_VEN.PARAMETROS P, TALVO_VEN.CATEGORIA_PEDIDO C"
             " WHERE P.CODIGO_EMPRESA = :e AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA"
             "   AND C.REGISTRO_70 = 1",
             {{"e", db::Value(Empresa())}}) &&
      (Vazio(q.FieldByName("SERIE_NF_TRANSPORTADA")) || Vazio(q.FieldByName("EMISSAO_NF_TRANSPORTADA")) ||
       Vazio(q.FieldByName("TOTAL_NF_TRANSPORTADA")) || Vazio(q.FieldByName("MODELO_NF_TRANSPORTADA"))) &&
      ui::MessageDlg("A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada "
                     "para gerar o arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota "
                     "fiscal transportada, essas informações são necessárias para geração do Sintegra. Deseja "
                     "Continuar? ",
                     ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
    ui::Abort();
  NumeraFrete();
}

// Gives the bill its final number, or confirms the one typed, while it is being posted.
void TF_Fretes_CTRC::NumeraFrete() {
  db::Query& q = Q_Fretes;
  TF_Fretes_CTRC_Detalhe* d = F_Fretes_CTRC_Detalhe;
  db::Database& banco = Banco();
  const bool novo = q.State() == db::DataSetState::Insert;
  db::Field& numero = q.FieldByName("NUMERO_CTRC");
  // True for a new bill, for one that had no number and for one whose number differs from the one
  // read: a bill loaded as 120 and posted as 120 skips the lock and the check. Without an open
  // transaction nothing is done either, because a lock that ends with its statement would protect
  // nothing.
  const bool mudou = novo || numero.OldValue().IsNull() || numero.OldValue().AsFloat() != numero.AsFloat();
  if (!mudou || !banco.InTransaction()) return;
  // A new bill still showing the number it opened with takes the one drawn now, inside the
  // save's transaction with the bills locked: two desks never store one number.
  if (novo && d && numero.AsFloat() == d->NumeroProposto()) {
    // The routine returns its result through the first parameter, read back by position as
    // p.at(0), so numero must stay first in the list.
    db::Params p{{"numero", db::Value()}, {"codigo_empresa", db::Value(Empresa())}};
    banco.Session().Execute(
        "BEGIN /*PRG# 5128*/ :numero := TALVO_PEC.PKG_FRETE_CTRC.SORTEIA_NUMERO(:codigo_empresa); END;", p);
    numero.SetAsFloat(p.at(0).value.AsFloat());
  } else {
    // The lock lasts until the save commits or rolls back, and another desk's save waits for it.
    // So the count below is still true when this bill is written.
    banco.Session().Execute("LOCK TABLE TALVO_PEC.FRETE_CTRC IN EXCLUSIVE MODE");
  }
  // A number typed by hand: refused when another bill of the company and series holds it (no
  // series is a series of its own, as the bills' unique key has it).
  db::Query c(&banco);
  // The bill's own row is left out by its id, which must already be filled in for a new bill:
  // compared with a null id, no row would count and a duplicate would pass. A bill numbered 120
  // without series clashes with another 120 without series, but not with 120 of series 1.
  c.SQL().SetText(
      "SELECT /*PRG# 5128*/ COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :e"
      "   AND NVL(SERIE, '-') = NVL(:s, '-')"
      "   AND NUMERO_CTRC = :n AND ID_FRETE_CTRC <> :id");
  c.ParamByName("e").SetAsFloat(Empresa());
  c.ParamByName("s").SetAsString(q.FieldByName("SERIE").AsString());
  c.ParamByName("n").SetAsFloat(numero.AsFloat());
  c.ParamByName("id").SetValue(q.FieldByName("ID_FRETE_CTRC").Value());
  c.Open();
  if (c.Fields(0).AsInteger() > 0)
    Recusa(d, "Já existe o CTRC " + numero.AsString() + " da série " + q.FieldByName("SERIE").AsString() +
                  " nesta empresa!",
           0, "NUMERO_CTRC", true);
}

std::vector<db::Bookmark> TF_Fretes_CTRC::Selecionadas() const { return DBGrid1->SelectedRows(); }

// Shared by insert, alter and delete, told apart by the sender. The dialog is created in the
// global pointer because Q_FretesBeforePost and NumeraFrete look for it there, to show the refused
// field and to compare the proposed number.
void TF_Fretes_CTRC::B_NovoClick(ui::Component* sender) {
  F_Fretes_CTRC_Detalhe = ui::Form::Create<TF_Fretes_CTRC_Detalhe>(this);
  // Frees the dialog and clears the global pointer on every way out, the early return and
  // exceptions included. A later post without a dialog then finds null, which Recusa and
  // NumeraFrete handle, rather than a freed form.
  struct Libera {
    TF_Fretes_CTRC_Detalhe*& d;
    ~Libera() {
      ui::Free(d);
      d = nullptr;
    }
  } libera{F_Fretes_CTRC_Detalhe};
  if (sender == B_Novo) {
    F_Fretes_CTRC_Detalhe->NovoRegistro(Q_Fretes);
  } else if (sender == B_Altera) {
    if (!Q_Fretes.Active() || Q_Fretes.IsEmpty()) return;
    F_Fretes_CTRC_Detalhe->AlteraRegistro(Q_Fretes);
  } else if (sender == B_Exclui) {
    ExcluirFretes();
  }
  Q_FretesAfterScroll();
}

void TF_Fretes_CTRC::ExcluirFretes() {
  if (!Q_Fretes.Active() || Q_Fretes.IsEmpty()) return;
  std::vector<db::Bookmark> marcadas = Selecionadas();
  if (marcadas.empty()) marcadas.push_back(Q_Fretes.GetBookmark());
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes) return;
  db::Database& banco = Banco();
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    // Only pending bills go; the carried invoices with them.
    std::vector<db::Value> ids;
    // The ids are gathered before anything is deleted, since each deletion changes the rows the
    // bookmarks refer to. The second loop finds each bill again by id.
    for (const db::Bookmark& b : marcadas) {
      Q_Fretes.GotoBookmark(b);
      if (Q_Fretes.FieldByName("SITUACAO").AsString() == "P") ids.push_back(Q_Fretes.FieldByName("ID_FRETE_CTRC").Value());
    }
    for (const db::Value& id : ids) {
      if (!Q_Fretes.Locate("ID_FRETE_CTRC", id)) continue;
      db::Query n(&banco);
      // This statement reaches the database at once, while Q_Fretes.Delete waits in the cache
      // until ApplyUpdates. The shared transaction is what keeps invoices and bills together if a
      // later step fails.
      n.SQL().SetText("DELETE /*PRG# 14960*/ FROM TALVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :id");
      n.ParamByName("id").SetValue(id);
      n.ExecSQL();
      Q_Fretes.Delete();
    }
    Q_Fretes.ApplyUpdates();
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    if (banco.InTransaction()) banco.Rollback();
    // The rollback restores the database, and this restores the rows removed from the list in
    // memory; both are needed for the screen to agree with the tables.
    Q_Fretes.CancelUpdates();
    throw;
  }
  // Clears the cached changes only after the commit, so until then CancelUpdates can still bring
  // the rows back.
  Q_Fretes.CommitUpdates();
  FiltrarTipo();
}

// Runs one package routine for one bill. The block commits by itself, which also makes permanent
// anything pending in the session, so it must not be called inside EmUmaTransacao. The routine
// name becomes part of the SQL text and must be a constant from the code, while the id travels as
// a parameter.
void TF_Fretes_CTRC::ExecutaPacote(const std::string& rotina, const db::Value& id) {
  db::Query q(&Banco());
  q.SQL().SetLines({"BEGIN", "  " + rotina + "(:id_frete_ctrc);", "  COMMIT;", "END;"});
  q.ParamByName("id_frete_ctrc").SetValue(id);
  q.ExecSQL();
}

void TF_Fretes_CTRC::B_CancelaClick(ui::Component*) {
  if (ui::MessageDlg("Deseja Realmente Cancelar o CTRC ???", ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  const std::vector<db::Bookmark> marcadas = Selecionadas();
  if (marcadas.empty()) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) frete(s) !", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  // The ids are copied first and the packages run afterwards, so the cursor no longer matters
  // while bills change. Each call commits on its own: if the second of three fails, the first
  // stays cancelled and the third is not attempted.
  std::vector<db::Value> ids;
  for (const db::Bookmark& b : marcadas) {
    Q_Fretes.GotoBookmark(b);
    ids.push_back(Q_Fretes.FieldByName("ID_FRETE_CTRC").Value());
  }
  for (const db::Value& id : ids) ExecutaPacote("TALVO_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", id);
  FiltrarTipo();
}

// Returns marked bills to pending. Unlike deletion, it does not fall back on the current row: with
// nothing marked it stops with a message.
void TF_Fretes_CTRC::B_LiberaClick(ui::Component*) {
  const std::vector<db::Bookmark> marcadas = Selecionadas();
  if (marcadas.empty()) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) frete(s) !", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  if (ui::MessageDlg("Deseja Voltar o Frete para a Situação Pendente ???", ui::mtConfirmation,
                     ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  std::vector<db::Value> ids;
  for (const db::Bookmark& b : marcadas) {
    Q_Fretes.GotoBookmark(b);
    ids.push_back(Q_Fretes.FieldByName("ID_FRETE_CTRC").Value());
  }
  for (const db::Value& id : ids) {
    // The invoice is undone before the status goes back to P, so a failure in the package leaves
    // that bill's status as it was. The status needs its own UPDATE because the statements of
    // Upd_Fretes do not write SITUACAO.
    ExecutaPacote("TALVO_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", id);
    db::Query u(&Banco());
    u.SQL().SetLines({"UPDATE /*PRG# 14960*/ TALVO_PEC.FRETE_CTRC", "   SET SITUACAO = 'P'", "     , ALTERADO = 1",
                      " WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"});
    u.ParamByName("ID_FRETE_CTRC").SetValue(id);
    u.ExecSQL();
  }
  FiltrarTipo();
}

// One button with two jobs, chosen by the caption Q_FretesAfterScroll gave it for the current
// bill. The choice then applies to all the marked bills, whatever their own release state.
void TF_Fretes_CTRC::b_liberar_emissaoClick(ui::Component*) {
  if (b_liberar_emissao->Caption() == "Libera&r p/ Alteração") {
    const std::vector<db::Bookmark> marcadas = Selecionadas();
    if (marcadas.empty()) {
      ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) frete(s) !", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
    if (ui::MessageDlg("Deseja Liberar o Frete para alteração ???", ui::mtConfirmation, ui::mbYes | ui::mbNo) ==
        ui::mrYes) {
      std::vector<db::Value> ids;
      for (const db::Bookmark& b : marcadas) {
        Q_Fretes.GotoBookmark(b);
        ids.push_back(Q_Fretes.FieldByName("ID_FRETE_CTRC").Value());
      }
      for (const db::Value& id : ids) {
        // Read from the table at this moment instead of from the grid, because the bill may have
        // been authorised since the list was loaded. An authorised bill ends the whole run: the
        // bills after it are not touched, and the list is refreshed first to show what was already
        // reopened.
        const db::Value sit = BuscaCampo("TALVO_PEC.FRETE_CTRC", "SITUACAO_CTE", "ID_FRETE_CTRC", id);
        if (sit.AsString() == "A") {
          ui::MessageDlg("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!", ui::mtError, ui::mbOK);
          FiltrarTipo();
          ui::Abort();
        }
        ExecutaPacote("TALVO_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", id);
        db::Query u(&Banco());
        u.SQL().SetLines({" UPDATE /*PRG# 14960*/ talvo_pec.frete_ctrc ", "    SET liberado = 0, situacao = 'P', alterado = 1 ",
                          "  WHERE id_frete_ctrc = :id_frete_ctrc "});
        u.ParamByName("id_frete_ctrc").SetValue(id);
        u.ExecSQL();
      }
    }
    FiltrarTipo();
    return;
  }
  // Release for emission: every selected bill with carried invoices is marked released.
  std::vector<db::Bookmark> marcadas = Selecionadas();
  if (marcadas.empty()) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) frete(s) !", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  std::vector<db::Value> ids;
  // The facts of the titles are the cursor bill's: the check of the marked ones leaves it there.
  const db::Bookmark atual = Q_Fretes.GetBookmark();
  // A separate pass before anything is written: one bill without carried invoices stops the
  // release of all, which makes the message that none was released true. The count is taken from
  // the table for each bill.
  for (const db::Bookmark& b : marcadas) {
    Q_Fretes.GotoBookmark(b);
    const db::Value id = Q_Fretes.FieldByName("ID_FRETE_CTRC").Value();
    db::Query n(&Banco());
    n.SQL().SetText("SELECT /*PRG# 5129*/ COUNT(*) FROM TALVO_PEC.FRETE_CTRC_NOTA T WHERE T.ID_FRETE_CTRC = :ID_FRETE_CTRC");
    n.ParamByName("ID_FRETE_CTRC").SetValue(id);
    n.Open();
    if (n.Fields(0).AsInteger() == 0) {
      ui::MessageDlg("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!\r"
                     "CTRC " + Q_Fretes.FieldByName("NUMERO_CTRC").AsString() + ". Nenhum CTRC foi liberado.",
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
    ids.push_back(id);
  }
  Q_Fretes.GotoBookmark(atual);
  // The freight invoice of each first (without titles when the title dialog is not due), then each
  // is released: all in one transaction, so a failure on any bill releases none.
  DadosTitulo();
  EmUmaTransacao(
      [&] {
        GeraNotaFrete(false, marcadas);
        for (const db::Value& id : ids) {
          // Both columns change together. Outside CT-e companies, Q_FretesAfterScroll offers the
          // way back to alteration for a released bill only while SITUACAO_CTE is D.
          db::Query u(&Banco());
          u.SQL().SetLines({" UPDATE /*PRG# 14960*/ talvo_pec.frete_ctrc ", "    SET liberado = 1 ",
                            "      , situacao_cte = 'D' ", "  WHERE id_frete_ctrc = :id_frete_ctrc "});
          u.ParamByName("id_frete_ctrc").SetValue(id);
          u.ExecSQL();
        }
      },
      "Nenhum CTRC foi liberado para emissão.");
  FiltrarTipo();
}

// Runs the given work so that all of it is stored or none. On failure it rolls back, lets the
// caller undo its own state through desfaz, reads the list again and always leaves by exception,
// so code after the call runs only on success. The work must not commit by itself, or the rollback
// could no longer undo that part.
void TF_Fretes_CTRC::EmUmaTransacao(const std::function<void()>& trabalho, const std::string& nadaFeito,
                                    const std::function<void()>& desfaz) {
  db::Database& banco = Banco();
  // A transaction already open is joined rather than started anew, but it is still committed or
  // rolled back here, so the caller must not count on it staying open afterwards.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  // An error while refreshing the list is swallowed on purpose of order: the failure that led here
  // is the one that has to reach the user, and it would be lost if a second exception took its
  // place.
  auto volta = [&] {
    if (banco.InTransaction()) banco.Rollback();
    if (desfaz) desfaz();
    try {
      FiltrarTipo();
    } catch (...) {
    }
  };
  try {
    trabalho();
    if (banco.InTransaction()) banco.Commit();
  } catch (const ui::EAbort&) {
    // An abort means the user has already been told or has given up, so it passes on without
    // another message. This handler must stay ahead of the general one, which would otherwise show
    // it as an error.
    volta();
    throw;
  } catch (const db::DbError& e) {
    // The rollback comes before the message, so no lock is held while the dialog waits for an
    // answer. The Abort that follows stops the caller without the same error being reported twice.
    volta();
    ui::MessageDlg(e.Text() + "\r" + nadaFeito, ui::mtError, ui::mbOK);
    ui::Abort();
  } catch (const std::exception& e) {
    volta();
    ui::MessageDlg(std::string(e.what()) + "\r" + nadaFeito, ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

void TF_Fretes_CTRC::B_ManifestoClick(ui::Component*) {
  if (Selecionadas().empty()) {
    ui::MessageDlg("É necessário selecionar o(s) fretes !", ui::mtInformation, ui::mbOK);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    ui::Abort();
  }
  // The manifest list is used without being shown: its new manifest starts with this bill.
  auto* m = ui::Form::Create<TF_ManifestoCarga>(this);
  struct Libera {
    TF_ManifestoCarga* m;
    ~Libera() { ui::Free(m); }
  } libera{m};
  // Called by hand because the form is never shown and its usual preparation would not happen. The
  // company is set after it, as the preparation makes its own choice, and Atualizar then loads the
  // manifests of this screen's company. The frete and fretes members have to be set before
  // B_NovoClick, the step that uses them.
  m->FormShow(m);
  m->cbEmpresa->SetItemIndex(-1);
  for (int i = 0; i < m->cbEmpresa->count(); ++i)
    if (m->cbEmpresa->ItemObject(i) == Empresa()) m->cbEmpresa->SetItemIndex(i);
  m->Atualizar();
  m->frete = true;
  m->fretes = this;
  m->B_NovoClick(m->B_Novo);
}

void TF_Fretes_CTRC::B_ImprimeManifestoClick(ui::Component*) {
  if (Selecionadas().empty()) {
    ui::MessageDlg("É necessário selecionar o frete !", ui::mtInformation, ui::mbOK);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    ui::Abort();
  }
  db::Query linhas;
  // Some selection is required above, but the report is opened for the bill under the cursor
  // alone, even when several are marked.
  AbreConferenciaManifesto(linhas, Q_Fretes.FieldByName("ID_FRETE_CTRC").Value());
  // Nothing to print marks nothing.
  if (linhas.IsEmpty()) return;
  // Relies on LeParametros having placed Q_Empresa on the chosen company; without a row the city
  // is printed blank.
  const std::string cidade = Q_Empresa.Active() && !Q_Empresa.IsEmpty() ? Q_Empresa.FieldByName("CIDADE").AsString()
                                                                         : std::string();
  print::ImpressoraMatricial& rd = RDprintManifesto;
  rd.OpcoesPreview.Preview = true;
  rd.OpcoesPreview.BotaoImprimir = print::EstadoBotao::Inativo;
  rd.Abrir();
  std::vector<db::Value> impressos;
  try {
    impressos = ImprimeConferenciaManifesto(rd, linhas, cidade, DataHoraServidor(), true);
  } catch (...) {
    // A failure while printing discards the report instead of closing it as complete, and the
    // exception goes on, so no manifest is marked as printed.
    rd.Abortar();
    throw;
  }
  rd.Fechar();
  // The manifests whose rows were printed.
  for (const db::Value& id : impressos) {
    // Reached only after the report has been closed, and just for the ids the printing returned,
    // so a manifest left out of the report keeps its status.
    db::Query u(&Banco());
    u.SQL().SetLines({"UPDATE /*PRG# 14960*/ TALVO_PEC.MANIFESTO_CARGA", "   SET SITUACAO = 'I'",
                      " WHERE ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA"});
    u.ParamByName("ID_MANIFESTO_CARGA").SetValue(id);
    u.ExecSQL();
  }
  if (Banco().InTransaction()) Banco().Commit();
}
