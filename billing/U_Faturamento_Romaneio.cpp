// The " Romaneio " tab of the billing screen: composing a load list from
// expedited orders (a new one, kept in memory until it is released, or an
// existing one, written order by order), releasing it for billing, and the
// grouping of billed load lists of the " Faturamento " tab.
#include <QColor>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "billing/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Agrupar_Romaneios.h"
#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

// The column names match those of DefineCamposRomaneio, because CopiaPorNome pairs them by name;
// an alias changed on one side leaves the field empty without an error. The outer joins keep a
// load list that has no carrier, vehicle or crew yet. FRETE falls back to the modality code as
// text.
const char* const kSqlBuscaRomaneio = R"(SELECT /*PRG# 4405*/ R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA, R.DATA_SAIDA,
       R.CODIGO_MODALIDADE_FRETE, NVL(R.FRETE, TO_CHAR(R.CODIGO_MODALIDADE_FRETE)) FRETE, R.NUMERO_LACRE,
       R.HORARIO_LACRE, R.OBSERVACOES, R.PLACA_VEICULO, R.UF_PLACA, R.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL,
       R.ID_CTE_PEDIDO, R.CODIGO_VEICULO, SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 30) VEICULO_DESCRICAO,
       E.CAPACIDADE_CARGA, R.CODIGO_MOTORISTA, M.NOME MOTORISTA_NOME, R.CODIGO_ENTREGADOR, E1.NOME ENTREGADOR_NOME,
       R.CODIGO_ENTREGADOR2, E2.NOME ENTREGADOR_NOME2, R.SEQUENCIAL_REGIAO_VENDA, R.CODIGO_OBJETO_CUSTO, R.USUARIO_VISTO
  FROM TALVO_VEN.ROMANEIO R
  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN TALVO_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN TALVO_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN TALVO_RH.FUNCIONARIO E1 ON E1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
  LEFT JOIN TALVO_RH.FUNCIONARIO E2 ON E2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// Returns the same columns as the expedited orders, so that both can be copied into the
// composition. The fixed values mean that an order loaded from an existing list arrives unmarked
// and does not count as a Marchant order.
const char* const kSqlBuscaPedidosRomaneio = R"(SELECT /*PRG# 4405*/ 0 SELECIONA, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO,
       P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA, P.PESO_BRUTO, P.VALOR_TOTAL, P.CODIGO_CLIENTE, CL.RAZAO_SOCIAL,
       CL.NOME_FANTAZIA, CL.ENDERECO LOCAL_ENTREGA, CL.CIDADE, CL.BAIRRO, P.CODIGO_MODALIDADE_FRETE,
       P.SEQUENCIAL_REGIAO_VENDA, RV.NOME REGIAO_VENDA, P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_CATEGORIA_PEDIDO,
       NULL COMPOSICAO, 0 QTDE_MARCHANT
  FROM TALVO_VEN.PEDIDO P
  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY P.ORDEM_CARREGAMENTO)";

// The parameter is the first digit of the XML version. With 3 or less just the listed codes are
// returned; with 4 the second condition is true for every row and the whole table is offered. The
// first row, the lowest code, serves as the default of a new load list.
const char* const kSqlModalidadePadrao = R"(SELECT /*PRG# 4405*/ M.CODIGO_MODALIDADE_FRETE, M.DESCRICAO
  FROM TALVO_FIS.MODALIDADE_FRETE_NFE M
 WHERE (M.CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) OR :VERSAO_XML > 3)
 ORDER BY M.CODIGO_MODALIDADE_FRETE)";

// EXPEDIDO = 1 is what marks the load list as released. The statement covers the fields that the
// two editing tabs can change, and it runs at the end of each release, for new and existing lists
// alike.
const char* const kSqlAtualizaRomaneio = R"(UPDATE /*PRG# 4405*/ TALVO_VEN.ROMANEIO
   SET EXPEDIDO = 1, DATA = :DATA, DATA_SAIDA = :DATA_SAIDA, CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE,
       NUMERO_LACRE = :NUMERO_LACRE, HORARIO_LACRE = :HORARIO_LACRE, OBSERVACOES = :OBSERVACOES,
       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO = :CODIGO_VEICULO,
       CODIGO_MOTORISTA = :CODIGO_MOTORISTA, CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR,
       CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2, PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// The orders of the load list, last loaded first: they are numbered 1, 2, 3 ...
const char* const kSqlInverteOrdem = R"(SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY P.ORDEM_CARREGAMENTO DESC, P.SEQUENCIAL_PEDIDO DESC)";

// Rights by equality: a LIKE would let "_" in a user name match another user.
const char* const kSqlVerificaPermissao = R"(SELECT /*PRG# 4405*/ F.VISUALIZAR_PEDIDOS, F.VISUALIZA_PEDIDOS_USUARIO,
       F.ALTERAR_PEDIDOS, F.ALTERA_PEDIDO_APROVADO, F.CANCELAR_PEDIDO, F.VISUALIZAR_REGIOES
  FROM TALVO_RH.FUNCIONARIO F
 WHERE F.USERNAME = :USUARIO)";

// Joins overdue open titles and open cheques that have a return movement with a reason. Both
// halves also require the company parameter to be 1, and NVL(MAX(...), 0) turns a company without
// a parameter row into 0, so a switched-off check yields no rows. A title due today is not yet
// overdue. The oldest due date comes first, and the caller shows that one.
const char* const kSqlClienteInadimplente = R"(SELECT /*PRG# 4405*/ X.DATA_VENCIMENTO, C.RAZAO_SOCIAL FROM (
SELECT T.DATA_VENCIMENTO
  FROM TALVO_FIN.TITULO_RECEBER T
  JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
 WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE AND EC.TIPO IN ('CO', 'CA') AND T.DATA_BAIXA IS NULL
   AND T.DATA_VENCIMENTO < TRUNC(SYSDATE) AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :CODIGO_EMPRESA
   AND (SELECT NVL(MAX(PR.VALIDA_CLIENTE_DEV_ROMANEIO), 0) FROM TALVO_VEN.PARAMETROS PR
         WHERE PR.CODIGO_EMPRESA = :CODIGO_EMPRESA) = 1
UNION ALL
SELECT CH.VENCIMENTO
  FROM TALVO_FIN.CHEQUE_PRE CH
 WHERE CH.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CH.DATA_BAIXA IS NULL AND CH.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1 FROM TALVO_FIN.MOVIMENTO_CHEQUE_PRE M
                WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND M.TIPO = 2 AND M.ID_MOTIVO_DEVOLUCAO IS NOT NULL)
   AND (SELECT NVL(MAX(PR.VALIDA_CLIENTE_DEV_ROMANEIO), 0) FROM TALVO_VEN.PARAMETROS PR
         WHERE PR.CODIGO_EMPRESA = :CODIGO_EMPRESA) = 1
) X
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY X.DATA_VENCIMENTO)";

// The selection column can arrive as a number from a query or as text from a grid cell, so both
// forms are understood: 1, "1" and "True" are marked, while 0 and other texts are not.
bool Marcado(const db::Value& v) {
  if (v.IsNumber()) return v.AsFloat() != 0;
  const std::string s = v.AsString();
  return s == "1" || s == "True";
}

// Null and empty text count as the same here, since a cleared edit may leave either of them.
bool Vazio(const db::Value& v) { return v.IsNull() || v.AsString().empty(); }

// Copies the fields both rows have, by name; `to` must be in edit or insert.
void CopiaPorNome(const db::DataSet& from, db::DataSet& to) {
  // The loop runs over the target's fields, so extra source columns are ignored and target fields
  // without a source keep their value. A null in the source is copied too and clears what was
  // there.
  for (int i = 0; i < to.FieldCount(); ++i) {
    db::Field& destino = to.Fields(i);
    if (const db::Field* origem = from.FindField(destino.FieldName())) destino.SetValue(origem->Value());
  }
}

void DefineCamposPedido(db::MemTable& t) {
  // Earlier definitions are dropped first, so that calling this again does not add the same
  // columns twice.
  t.ClearFieldDefs();
  using T = db::FieldType;
  // These names are the contract with kSqlBuscaPedidosRomaneio and with the expedited orders
  // query. A new column has to be added to each of them to travel through the composition.
  t.AddFieldDef("SELECIONA", T::Integer);
  t.AddFieldDef("CODIGO_EMPRESA", T::Float);
  t.AddFieldDef("SEQUENCIAL_PEDIDO", T::Float);
  t.AddFieldDef("NUMERO_PEDIDO", T::Float);
  t.AddFieldDef("DATA_EMISSAO", T::DateTime);
  t.AddFieldDef("DATA_ENTREGA", T::DateTime);
  t.AddFieldDef("PESO_BRUTO", T::Float);
  t.AddFieldDef("VALOR_TOTAL", T::Float);
  t.AddFieldDef("CODIGO_CLIENTE", T::Float);
  t.AddFieldDef("RAZAO_SOCIAL", T::String, 100);
  t.AddFieldDef("NOME_FANTAZIA", T::String, 100);
  t.AddFieldDef("LOCAL_ENTREGA", T::String, 100);
  t.AddFieldDef("CIDADE", T::String, 60);
  t.AddFieldDef("BAIRRO", T::String, 60);
  t.AddFieldDef("CODIGO_MODALIDADE_FRETE", T::Float);
  t.AddFieldDef("SEQUENCIAL_REGIAO_VENDA", T::Float);
  t.AddFieldDef("REGIAO_VENDA", T::String, 100);
  t.AddFieldDef("ORDEM_CARREGAMENTO", T::Integer);
  t.AddFieldDef("SEQUENCIAL_CATEGORIA_PEDIDO", T::Float);
  // One character is enough for the "R" that the selection code tests together with QTDE_MARCHANT.
  t.AddFieldDef("COMPOSICAO", T::String, 1);
  t.AddFieldDef("QTDE_MARCHANT", T::Float);
}

void DefineCamposRomaneio(db::MemTable& t) {
  using T = db::FieldType;
  // Besides the columns of the load list itself, the table holds the names joined to it, such as
  // carrier and driver, which the release does not write back.
  t.AddFieldDef("SEQUENCIAL_ROMANEIO", T::Float);
  t.AddFieldDef("CODIGO_EMPRESA", T::Float);
  t.AddFieldDef("DATA", T::DateTime);
  t.AddFieldDef("DATA_SAIDA", T::DateTime);
  t.AddFieldDef("CODIGO_MODALIDADE_FRETE", T::Float);
  t.AddFieldDef("FRETE", T::String, 10);
  t.AddFieldDef("NUMERO_LACRE", T::String, 200);
  t.AddFieldDef("HORARIO_LACRE", T::DateTime);
  t.AddFieldDef("OBSERVACOES", T::String, 4000);
  t.AddFieldDef("PLACA_VEICULO", T::String, 8);
  t.AddFieldDef("UF_PLACA", T::String, 2);
  t.AddFieldDef("SEQUENCIAL_TRANSPORTADORA", T::Float);
  t.AddFieldDef("RAZAO_SOCIAL", T::String, 100);
  t.AddFieldDef("ID_CTE_PEDIDO", T::Float);
  t.AddFieldDef("CODIGO_VEICULO", T::Float);
  t.AddFieldDef("VEICULO_DESCRICAO", T::String, 100);
  t.AddFieldDef("CAPACIDADE_CARGA", T::Float);
  t.AddFieldDef("CODIGO_MOTORISTA", T::Float);
  t.AddFieldDef("MOTORISTA_NOME", T::String, 100);
  t.AddFieldDef("CODIGO_ENTREGADOR", T::Float);
  t.AddFieldDef("ENTREGADOR_NOME", T::String, 100);
  t.AddFieldDef("CODIGO_ENTREGADOR2", T::Float);
  t.AddFieldDef("ENTREGADOR_NOME2", T::String, 100);
  t.AddFieldDef("SEQUENCIAL_REGIAO_VENDA", T::Float);
  t.AddFieldDef("CODIGO_OBJETO_CUSTO", T::Float);
  t.AddFieldDef("USUARIO_VISTO", T::String, 30);
}

// A numeric code of the composition for an insert: empty codes are null.
db::Value Codigo(const db::DataSet& ds, const char* campo) {
  const db::Value v = ds.FieldByName(campo).Value();
  // A null reaches the database instead of 0, so an untouched carrier or vehicle is not stored as
  // a code 0.
  return Vazio(v) ? db::Value() : db::Value(v.AsFloat());
}

// The counterpart of Codigo for texts and dates: the value passes with its own type, and empty
// becomes null.
db::Value TextoOuNulo(const db::DataSet& ds, const char* campo) {
  const db::Value v = ds.FieldByName(campo).Value();
  return Vazio(v) ? db::Value() : v;
}

}  // namespace

// --- construction ---------------------------------------------------------------------

void TF_Faturamento::MontaComposicaoRomaneio() {
  // Everything below uses this one connection, the same on which btnGravaRomaneioClick opens its
  // transaction. That is why the queries run during the release see, and belong to, its
  // uncommitted changes.
  auto& db = BaseDadosBiblioteca();
  for (db::Query* q : {&Q_BuscaRomaneio, &Q_BuscaPedidosRomaneio, &Q_ModalidadePadrao, &Q_AtualizaRomaneio,
                       &Q_Inverte_Ordem, &Q_VerificaPermissao})
    q->SetDatabase(&db);
  Q_BuscaRomaneio.Name = "Q_BuscaRomaneio";
  Q_BuscaRomaneio.SQL().SetText(kSqlBuscaRomaneio);
  Q_BuscaPedidosRomaneio.Name = "Q_BuscaPedidosRomaneio";
  Q_BuscaPedidosRomaneio.SQL().SetText(kSqlBuscaPedidosRomaneio);
  Q_ModalidadePadrao.Name = "Q_ModalidadePadrao";
  Q_ModalidadePadrao.SQL().SetText(kSqlModalidadePadrao);
  Q_AtualizaRomaneio.Name = "Q_AtualizaRomaneio";
  Q_AtualizaRomaneio.SQL().SetText(kSqlAtualizaRomaneio);
  Q_Inverte_Ordem.Name = "Q_Inverte_Ordem";
  Q_Inverte_Ordem.SQL().SetText(kSqlInverteOrdem);
  Q_VerificaPermissao.Name = "Q_VerificaPermissao";
  Q_VerificaPermissao.SQL().SetText(kSqlVerificaPermissao);
  Q_PedidosExpedidos.SetUpdateObject(&Upd_PedidosExpedidos);
  Q_RomaneioTMP.Name = "Q_RomaneioTMP";
  // The memory tables get their columns here, before anything opens them.
  DefineCamposRomaneio(Q_RomaneioTMP);
  DefineCamposPedido(Q_Pedido_RomaneioTMP);
  Q_AgruparRomaneios.Name = "Q_AgruparRomaneios";
  // A new record receives its default modality, and an edit switches the editors on, through these
  // two events.
  Q_RomaneioTMP.OnNewRecord = [this](db::DataSet& ds) { Q_RomaneioTMPNewRecord(ds); };
  Q_RomaneioTMP.AfterEdit = [this](db::DataSet& ds) { Q_RomaneioTMPAfterEdit(ds); };
  // Weights and amounts in the clerk's number format, on both sides of the composition.
  const auto formatos = [](db::DataSet& ds) {
    if (db::Field* f = ds.FindField("PESO_BRUTO")) f->DisplayFormat = "#,0.000";
    if (db::Field* f = ds.FindField("VALOR_TOTAL")) f->DisplayFormat = "#,0.00";
  };
  Q_PedidosExpedidos.AfterOpen = formatos;
  Q_Pedido_RomaneioTMP.AfterOpen = formatos;

  // The component name is the prefix plus the field, which keeps the two grids apart:
  // NUMERO_PEDIDO becomes colPENUMERO_PEDIDO on one side and colRTNUMERO_PEDIDO on the other.
  // Columns are read-only unless asked otherwise.
  auto coluna = [&](ui::GridView* v, const std::string& prefixo, const char* campo, const char* titulo, int largura,
                    bool somenteLeitura = true) {
    auto* c = new ui::GridColumn(this, prefixo + campo, v, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(somenteLeitura);
    return c;
  };
  // The check box is the one column the user can change in these grids; the counting and moving
  // routines read it through Marcado.
  auto marca = [&](ui::GridView* v, const std::string& prefixo) {
    auto* c = coluna(v, prefixo, "SELECIONA", "", 24, false);
    c->SetKind(ui::ColumnKind::CheckBox);
  };
  auto speed = [&](const std::string& nome, const char* texto, const char* dica, QWidget* pai, int x) {
    auto* s = new ui::SpeedButton(this, nome, pai);
    s->SetCaption(texto);
    s->SetHint(dica);
    s->SetBounds(x, 2, 26, 24);
    return s;
  };
  auto botao = [&](const char* nome, const char* texto, QWidget* pai, int x, int w) {
    auto* b = new ui::Button(this, nome, pai);
    b->SetCaption(texto);
    b->SetBounds(x, 4, w, 26);
    return b;
  };

  // Room for "&Romaneio  - <number>" before the load-list choice; "&" marks the mnemonic.
  lblNumeroRomaneio->SetBounds(8, 12, 150, 16);
  // The buddy makes the mnemonic of the label move the focus to the choice of load list.
  lblNumeroRomaneio->setBuddy(ComboRomaneio);
  ComboRomaneio->SetLeft(160);
  edtRomaneio->SetLeft(286);
  // The text is either "Novo" or the number of an existing load list, and several methods decide
  // by it whether to work in memory or on the database. Blocking the keyboard keeps it to those
  // two forms.
  edtRomaneio->SetReadOnly(true);
  btnSobe->SetLeft(382);
  btnDesce->SetLeft(416);

  // The expedited orders (left) and the composition (right), each with its selection bar.
  auto* barraPedidos = new ui::Panel(this, "pnlBarraPedidosExpedidos", pnlPedidosExpedidos);
  barraPedidos->SetAlign(ui::Align::Top);
  barraPedidos->SetHeight(34);
  auto* tituloPedidos = new ui::Label(this, "lblPedidosExpedidos", barraPedidos);
  tituloPedidos->SetCaption("&Pedidos Expedidos");
  tituloPedidos->SetBounds(4, 8, 120, 16);
  tituloPedidos->setBuddy(viewPedidosExpedidos);
  b_SelecionarTodosPedidos = speed("b_SelecionarTodosPedidos", "☑", "Selecionar Todos", barraPedidos, 128);
  b_DesmarcarTodosPedidos = speed("b_DesmarcarTodosPedidos", "☐", "Desmarcar Todos", barraPedidos, 156);
  b_InverterSelecaoPedidos = speed("b_InverterSelecaoPedidos", "⇄", "Inverter Seleção", barraPedidos, 184);
  btnAdicionar = botao("btnAdicionar", "Adicionar >>", barraPedidos, 220, 100);
  btnRemover = botao("btnRemover", "<< Remover", barraPedidos, 324, 100);
  marca(viewPedidosExpedidos, "colPE");
  coluna(viewPedidosExpedidos, "colPE", "CODIGO_EMPRESA", "Empresa", 52);
  coluna(viewPedidosExpedidos, "colPE", "NUMERO_PEDIDO", "Pedido", 60);
  coluna(viewPedidosExpedidos, "colPE", "DATA_EMISSAO", "Emissão", 76);
  coluna(viewPedidosExpedidos, "colPE", "DATA_ENTREGA", "Entrega", 76);
  coluna(viewPedidosExpedidos, "colPE", "PESO_BRUTO", "Peso", 64);
  coluna(viewPedidosExpedidos, "colPE", "VALOR_TOTAL", "Valor", 72);
  coluna(viewPedidosExpedidos, "colPE", "RAZAO_SOCIAL", "Cliente", 160);
  coluna(viewPedidosExpedidos, "colPE", "LOCAL_ENTREGA", "Local Entrega", 140);
  coluna(viewPedidosExpedidos, "colPE", "CODIGO_MODALIDADE_FRETE", "Frete", 40);
  coluna(viewPedidosExpedidos, "colPE", "REGIAO_VENDA", "Região", 100);
  coluna(viewPedidosExpedidos, "colPE", "CIDADE", "Cidade", 100);
  coluna(viewPedidosExpedidos, "colPE", "BAIRRO", "Bairro", 90);
  coluna(viewPedidosExpedidos, "colPE", "ORDEM_CARREGAMENTO", "Ordem", 44);
  coluna(viewPedidosExpedidos, "colPE", "COMPOSICAO", "Comp.", 40);
  coluna(viewPedidosExpedidos, "colPE", "QTDE_MARCHANT", "Marchant", 56);

  auto* barraRomaneio = new ui::Panel(this, "pnlBarraRomaneio", tbsRomaneio);
  barraRomaneio->SetAlign(ui::Align::Top);
  barraRomaneio->SetHeight(34);
  b_SelecionarTodosRomaneio = speed("b_SelecionarTodosRomaneio", "☑", "Selecionar Todos", barraRomaneio, 4);
  b_DesmarcarTodosRomaneio = speed("b_DesmarcarTodosRomaneio", "☐", "Desmarcar Todos", barraRomaneio, 32);
  b_InverterSelecaoRomaneio = speed("b_InverterSelecaoRomaneio", "⇄", "Inverter Seleção", barraRomaneio, 60);
  btnGravaRomaneio = botao("btnGravaRomaneio", "&Grava", barraRomaneio, 96, 80);
  btnCancelaRomaneio = botao("btnCancelaRomaneio", "&Cancela", barraRomaneio, 180, 80);
  marca(viewRomaneio, "colRT");
  coluna(viewRomaneio, "colRT", "ORDEM_CARREGAMENTO", "Ordem", 44);
  coluna(viewRomaneio, "colRT", "NUMERO_PEDIDO", "Pedido", 60);
  coluna(viewRomaneio, "colRT", "RAZAO_SOCIAL", "Cliente", 160);
  coluna(viewRomaneio, "colRT", "PESO_BRUTO", "Peso", 64);
  coluna(viewRomaneio, "colRT", "VALOR_TOTAL", "Valor", 72);
  coluna(viewRomaneio, "colRT", "CODIGO_MODALIDADE_FRETE", "Frete", 40);
  coluna(viewRomaneio, "colRT", "CIDADE", "Cidade", 100);
  barraRomaneio->raise();
  viewRomaneio->raise();

  // The editors of the load list being composed.
  pgcRomaneio->SetHeight(150);
  auto rotulo = [&](const char* nome, const char* texto, QWidget* pai, int x, int y, int w) {
    return new ui::Label(this, nome, pai, texto, {x, y, w, 16});
  };
  // Each editor is bound to the in-memory load list, so typing changes Q_RomaneioTMP and reaches
  // the database with the release.
  auto liga = [&](auto* controle, const char* campo) { controle->SetField(ui::BindField(&DS_RomaneioTMP, campo)); };
  rotulo("lblDataRomaneio", "Data Romaneio", tbsDadosRomaneio, 8, 6, 110);
  DBDataRomaneio = new ui::DBDateEdit(this, "DBDataRomaneio", tbsDadosRomaneio);
  DBDataRomaneio->SetBounds(8, 22, 110, 24);
  liga(DBDataRomaneio, "DATA");
  rotulo("lblModalidadeFrete", "Modalidade Frete", tbsDadosRomaneio, 126, 6, 200);
  DBModalidadeFrete = new ui::DBLookupComboBox(this, "DBModalidadeFrete", tbsDadosRomaneio);
  DBModalidadeFrete->SetBounds(126, 22, 260, 24);
  liga(DBModalidadeFrete, "CODIGO_MODALIDADE_FRETE");
  rotulo("lblDataSaida", "Data Saída", tbsDadosRomaneio, 394, 6, 110);
  DBDataSaida = new ui::DBDateEdit(this, "DBDataSaida", tbsDadosRomaneio);
  DBDataSaida->SetBounds(394, 22, 110, 24);
  liga(DBDataSaida, "DATA_SAIDA");
  rotulo("lblLacre", "Lacre", tbsDadosRomaneio, 512, 6, 120);
  DBLacre = new ui::DBEdit(this, "DBLacre", tbsDadosRomaneio);
  DBLacre->SetBounds(512, 22, 140, 24);
  liga(DBLacre, "NUMERO_LACRE");
  rotulo("lblHorarioLacre", "Horário Lacre", tbsDadosRomaneio, 660, 6, 100);
  DBHorarioLacre = new ui::DBEdit(this, "DBHorarioLacre", tbsDadosRomaneio);
  DBHorarioLacre->SetBounds(660, 22, 100, 24);
  liga(DBHorarioLacre, "HORARIO_LACRE");
  rotulo("lblObservacoes", "Observações", tbsDadosRomaneio, 8, 52, 110);
  DBObservacoes = new ui::DBMemo(this, "DBObservacoes", tbsDadosRomaneio);
  DBObservacoes->SetBounds(8, 68, 752, 44);
  liga(DBObservacoes, "OBSERVACOES");

  rotulo("lblPlaca", "Placa Veículo / UF", tbsTransporteRomaneio, 8, 6, 130);
  DBPlaca = new ui::DBEdit(this, "DBPlaca", tbsTransporteRomaneio);
  DBPlaca->SetBounds(8, 22, 80, 24);
  DBPlaca->SetCharCase(ui::CharCase::Upper);
  liga(DBPlaca, "PLACA_VEICULO");
  DBUFPlaca = new ui::DBComboBox(this, "DBUFPlaca", tbsTransporteRomaneio);
  DBUFPlaca->SetBounds(92, 22, 56, 24);
  // The 26 states and the Federal District, in alphabetical order of their codes.
  DBUFPlaca->SetItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                       "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
  liga(DBUFPlaca, "UF_PLACA");
  // Inside this method the local type hides the function Codigo of the same name.
  struct Codigo {
    const char* rotulo;
    const char* texto;
    const char* edit;
    const char* campo;
    const char* botao;
    const char* nome;
    int x, y;
  };
  // The order of the rows matters: after the loop the controls are handed to the members by
  // position, so a row inserted or moved here must be matched there.
  const Codigo codigos[] = {
      {"lblTransportadora", "Transportadora", "DBEdit2", "SEQUENCIAL_TRANSPORTADORA", "b_transportadora",
       "lblNomeTransportadora", 156, 6},
      {"lblVeiculo", "Veículo", "DBEdit7", "CODIGO_VEICULO", "b_veiculo", "lblNomeVeiculo", 470, 6},
      {"lblMotorista", "Motorista", "DBEdit8", "CODIGO_MOTORISTA", "b_motorista", "lblNomeMotorista", 8, 52},
      {"lblEntregador", "Entregador 1", "DBEdit9", "CODIGO_ENTREGADOR", "b_entregador", "lblNomeEntregador", 320,
       52},
      {"lblEntregador2", "Entregador 2", "DBE_Entregador2", "CODIGO_ENTREGADOR2", "b_entregador2",
       "lblNomeEntregador2", 632, 52},
  };
  std::vector<ui::DBEdit*> edits;
  std::vector<ui::SpeedButton*> botoes;
  std::vector<ui::Label*> nomes;
  for (const auto& c : codigos) {
    rotulo(c.rotulo, c.texto, tbsTransporteRomaneio, c.x, c.y, 120);
    auto* e = new ui::DBEdit(this, c.edit, tbsTransporteRomaneio);
    // Offsets are relative to the row's corner. For the driver at (8, 52) the edit stands at (8,
    // 68), the search button at (80, 68) and the name at (108, 72).
    e->SetBounds(c.x, c.y + 16, 70, 24);
    liga(e, c.campo);
    auto* b = new ui::SpeedButton(this, c.botao, tbsTransporteRomaneio);
    b->SetCaption("…");
    b->SetBounds(c.x + 72, c.y + 16, 24, 24);
    auto* n = new ui::Label(this, c.nome, tbsTransporteRomaneio);
    n->SetBounds(c.x + 100, c.y + 20, 200, 16);
    edits.push_back(e);
    botoes.push_back(b);
    nomes.push_back(n);
  }
  // Position 0 is the carrier, 1 the vehicle, 2 the driver, 3 and 4 the two delivery people, as in
  // the table above.
  DBEdit2 = edits[0], DBEdit7 = edits[1], DBEdit8 = edits[2], DBEdit9 = edits[3], DBE_Entregador2 = edits[4];
  b_transportadora = botoes[0], b_veiculo = botoes[1], b_motorista = botoes[2], b_entregador = botoes[3],
  b_entregador2 = botoes[4];
  lblNomeTransportadora = nomes[0], lblNomeVeiculo = nomes[1], lblNomeMotorista = nomes[2],
  lblNomeEntregador = nomes[3], lblNomeEntregador2 = nomes[4];

  // The helper works on the in-memory load list and receives the name labels just created, so it
  // has to be built after the loop. The exit and search events below call it.
  transporteRomaneio = std::make_unique<TTransporteRomaneio>(Q_RomaneioTMP);
  transporteRomaneio->lblTransportadora = lblNomeTransportadora;
  transporteRomaneio->lblVeiculo = lblNomeVeiculo;
  transporteRomaneio->lblMotorista = lblNomeMotorista;
  transporteRomaneio->lblEntregador1 = lblNomeEntregador;
  transporteRomaneio->lblEntregador2 = lblNomeEntregador2;
  transporteRomaneio->edtMotorista = DBEdit8;

  // Events.
  btnAdicionar->OnClick = ui::Handler(this, &TF_Faturamento::btnAdicionarClick);
  btnRemover->OnClick = ui::Handler(this, &TF_Faturamento::btnRemoverClick);
  btnGravaRomaneio->OnClick = ui::Handler(this, &TF_Faturamento::btnGravaRomaneioClick);
  btnCancelaRomaneio->OnClick = ui::Handler(this, &TF_Faturamento::btnCancelaRomaneioClick);
  b_agrupar->OnClick = ui::Handler(this, &TF_Faturamento::b_AgruparClick);
  // The second argument selects the action: 1 marks, 0 clears and -1 inverts. The two sides share
  // the routine and differ in the dataset passed.
  b_SelecionarTodosPedidos->OnClick = [this](ui::Component*) { MarcaPedidos(Q_PedidosExpedidos, 1); };
  b_DesmarcarTodosPedidos->OnClick = [this](ui::Component*) { MarcaPedidos(Q_PedidosExpedidos, 0); };
  b_InverterSelecaoPedidos->OnClick = [this](ui::Component*) { MarcaPedidos(Q_PedidosExpedidos, -1); };
  b_SelecionarTodosRomaneio->OnClick = [this](ui::Component*) { MarcaPedidos(Q_Pedido_RomaneioTMP, 1); };
  b_DesmarcarTodosRomaneio->OnClick = [this](ui::Component*) { MarcaPedidos(Q_Pedido_RomaneioTMP, 0); };
  b_InverterSelecaoRomaneio->OnClick = [this](ui::Component*) { MarcaPedidos(Q_Pedido_RomaneioTMP, -1); };
  DBEdit2->OnExit = [this](ui::Component*) { transporteRomaneio->SaidaTransportadora(); };
  DBEdit7->OnExit = [this](ui::Component*) { transporteRomaneio->SaidaVeiculo(); };
  DBEdit8->OnExit = [this](ui::Component*) { transporteRomaneio->SaidaPessoa(TPessoaRomaneio::Motorista); };
  DBEdit9->OnExit = [this](ui::Component*) { transporteRomaneio->SaidaPessoa(TPessoaRomaneio::Entregador1); };
  DBE_Entregador2->OnExit = [this](ui::Component*) {
    transporteRomaneio->SaidaPessoa(TPessoaRomaneio::Entregador2);
  };
  // Makes the handler of a search button. It does nothing without a load list; otherwise the row
  // is put in edit and the matching edit focused before the search, so that the code found can be
  // stored. The action is captured by value because the handler outlives this method.
  auto pesquisa = [this](ui::DBEdit* e, std::function<void()> acao) {
    return [this, e, acao](ui::Component*) {
      if (!Q_RomaneioTMP.Active() || Q_RomaneioTMP.IsEmpty()) return;
      Q_RomaneioTMP.Edit();
      if (e->CanFocus()) e->SetFocus();
      acao();
    };
  };
  b_transportadora->OnClick = pesquisa(DBEdit2, [this] { transporteRomaneio->PesquisaTransportadora(); });
  b_veiculo->OnClick = pesquisa(DBEdit7, [this] { transporteRomaneio->PesquisaVeiculo(); });
  b_motorista->OnClick = pesquisa(DBEdit8, [this] { transporteRomaneio->PesquisaPessoa(TPessoaRomaneio::Motorista); });
  b_entregador->OnClick =
      pesquisa(DBEdit9, [this] { transporteRomaneio->PesquisaPessoa(TPessoaRomaneio::Entregador1); });
  b_entregador2->OnClick =
      pesquisa(DBE_Entregador2, [this] { transporteRomaneio->PesquisaPessoa(TPessoaRomaneio::Entregador2); });
  for (auto [e, b] : {std::pair{DBEdit2, b_transportadora}, std::pair{DBEdit7, b_veiculo},
                      std::pair{DBEdit8, b_motorista}, std::pair{DBEdit9, b_entregador},
                      std::pair{DBE_Entregador2, b_entregador2}})
    e->OnKeyDown = [b = b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3) {
        key = 0;
        b->Click();
      }
    };
  // The tab starts locked, and this must come last because the call goes through the controls
  // created above.
  HabilitaEdicaoRomaneio(false);
}

void TF_Faturamento::AbreModalidadePadrao() {
  Q_ModalidadePadrao.Close();
  // Without an open parameter row the version is taken as 3.10, which gives the shorter list of
  // modalities.
  std::string versao = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                           ? Q_Parametros.FieldByName("VERSAO_XML_NFE").AsString()
                           : std::string("3.10");
  // Just the first character counts: "4.00" gives 4 and "3.10" gives 3. An empty text or one that
  // starts with something other than a digit gives 0, which also leads to the shorter list.
  const int primeiro = versao.empty() || versao[0] < '0' || versao[0] > '9' ? 0 : versao[0] - '0';
  Q_ModalidadePadrao.ParamByName("VERSAO_XML").SetAsInteger(primeiro);
  Q_ModalidadePadrao.Open();
  // Each entry pairs the stored code with a text made of code and description, so the user sees
  // both while the field receives the code.
  std::vector<ui::DBLookupComboBox::Entry> lista;
  for (Q_ModalidadePadrao.First(); !Q_ModalidadePadrao.Eof(); Q_ModalidadePadrao.Next())
    lista.push_back({Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").AsString(),
                     Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").AsString() + " - " +
                         Q_ModalidadePadrao.FieldByName("DESCRICAO").AsString()});
  DBModalidadeFrete->SetList(lista);
  // The loop ends past the last row; going back leaves the default modality as the current one.
  Q_ModalidadePadrao.First();
}

// --- small routines ---------------------------------------------------------------------

bool TF_Faturamento::ComposicaoTemPedidos() {
  // An order row is required, not just an open table. Saving and the locking of the editors both
  // depend on this test.
  return Q_Pedido_RomaneioTMP.Active() && !Q_Pedido_RomaneioTMP.IsEmpty();
}

// Editing the header unlocks the controls only if the composition has orders, so a header without
// orders stays locked.
void TF_Faturamento::Q_RomaneioTMPAfterEdit(db::DataSet&) { HabilitaEdicaoRomaneio(ComposicaoTemPedidos()); }

// Gives a new load list the first modality of the list, opening the list on first use. When an
// existing load list is loaded, the copy that follows the Append overwrites this default.
void TF_Faturamento::Q_RomaneioTMPNewRecord(db::DataSet& ds) {
  if (!Vazio(ds.FieldByName("CODIGO_MODALIDADE_FRETE").Value())) return;
  if (!Q_ModalidadePadrao.Active()) AbreModalidadePadrao();
  if (Q_ModalidadePadrao.IsEmpty()) return;
  Q_ModalidadePadrao.First();
  ds.FieldByName("CODIGO_MODALIDADE_FRETE").SetValue(Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
}

// Returns the order keys separated by commas, such as "1201,1207", or an empty text if there are
// none. The bookmark puts the cursor back, since the user may be standing on a row of the grid.
std::string TF_Faturamento::ListaPedidosRomaneio() {
  std::string lista;
  auto& q = Q_Pedido_RomaneioTMP;
  if (!q.Active() || q.IsEmpty()) return lista;
  const db::Bookmark atual = q.GetBookmark();
  for (q.First(); !q.Eof(); q.Next()) {
    // Rows without a key are passed over, as they would leave a gap in the NOT IN list.
    if (Vazio(q.FieldByName("SEQUENCIAL_PEDIDO").Value())) continue;
    if (!lista.empty()) lista += ",";
    // The integer cast keeps decimals and exponents out of the SQL text.
    lista += std::to_string(static_cast<long long>(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
  }
  q.GotoBookmark(atual);
  return lista;
}

// Reopens the expedited orders without those already in the composition. The exclusion is needed
// because the orders of a new load list exist there only in memory, and the database still reports
// them as free.
void TF_Faturamento::AtualizaPedidosExpedidos() {
  Q_PedidosExpedidos.Close();
  // The SQL restarts from the stored text, which still has the filter mark. Otherwise the
  // exclusion of the previous call would remain and the mark would be gone.
  Q_PedidosExpedidos.SQL().SetText(PedidosExpedidosSQL.empty() ? Q_PedidosExpedidos.SQL().Text() : PedidosExpedidosSQL);
  const std::string lista = ListaPedidosRomaneio();
  // The keys come from the composition's own numeric rows, never from typed text.
  if (!lista.empty())
    SubstituiNoSql(Q_PedidosExpedidos, "/*FILTRO_ADICIONADOS*/", " AND P.SEQUENCIAL_PEDIDO NOT IN ( " + lista + " )");
  // The parameter is set after the text is complete, because changing the SQL may rebuild the
  // parameters.
  Q_PedidosExpedidos.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
  Q_PedidosExpedidos.Open();
}

// Numbers the orders 1, 2, 3 in their present row order, closing gaps: after removing the second
// of three, the rest become 1 and 2. Only memory changes here; the release writes these numbers to
// the orders.
void TF_Faturamento::RenumeraOrdemCarregamento() {
  auto& q = Q_Pedido_RomaneioTMP;
  if (!q.Active() || q.IsEmpty()) return;
  int ordem = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    q.Edit();
    q.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(++ordem);
    q.Post();
  }
  q.First();
}

void TF_Faturamento::RemovePedidosVazios() {
  auto& q = Q_Pedido_RomaneioTMP;
  if (!q.Active()) return;
  q.First();
  // Delete already brings the following row under the cursor, so Next is called just when nothing
  // was deleted; calling it in both cases would skip a row.
  while (!q.Eof()) {
    if (Vazio(q.FieldByName("SEQUENCIAL_PEDIDO").Value()))
      q.Delete();
    else
      q.Next();
  }
}

// Switches the whole composition area as one. Null controls are tolerated.
void TF_Faturamento::HabilitaEdicaoRomaneio(bool habilita) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           btnGravaRomaneio, btnCancelaRomaneio, b_SelecionarTodosRomaneio, b_DesmarcarTodosRomaneio,
           b_InverterSelecaoRomaneio, DBDataRomaneio, DBModalidadeFrete, DBDataSaida, DBLacre, DBHorarioLacre,
           DBObservacoes, DBPlaca, DBUFPlaca, DBEdit2, DBEdit7, DBEdit8, DBEdit9, DBE_Entregador2, b_transportadora,
           b_veiculo, b_motorista, b_entregador, b_entregador2, lblNomeTransportadora, lblNomeVeiculo,
           lblNomeMotorista, lblNomeEntregador, lblNomeEntregador2})
    if (c) c->SetEnabled(habilita);
  viewRomaneio->SetEnabled(habilita);
  // The edits also take the colour of a button when locked, so the state can be seen at a glance.
  const QColor cor = habilita ? palette().color(QPalette::Base) : palette().color(QPalette::Button);
  for (QWidget* w : std::initializer_list<QWidget*>{DBDataRomaneio, DBModalidadeFrete, DBDataSaida, DBLacre,
                                                    DBHorarioLacre, DBObservacoes, DBPlaca, DBUFPlaca, DBEdit2,
                                                    DBEdit7, DBEdit8, DBEdit9, DBE_Entregador2}) {
    if (!w) continue;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
  }
  // Locking means that there is no load list on screen, so the names looked up for the previous
  // one are cleared.
  if (!habilita)
    for (ui::Label* l : {lblNomeTransportadora, lblNomeVeiculo, lblNomeMotorista, lblNomeEntregador, lblNomeEntregador2})
      if (l) l->SetCaption("");
}

// Besides returning the number of marked orders, it refills qtde_marchant and pedidoMarchant,
// which btnAdicionarClick reads right after the call. Both are reset first, so the result does not
// add up over clicks.
int TF_Faturamento::ContaPedidosSelecionados() {
  qtde_marchant = 0;
  pedidoMarchant.clear();
  int n = 0;
  // The rows are read through the view, so what counts is what the grid is showing, and the
  // dataset cursor is not used.
  for (int i = 0; i < viewPedidosExpedidos->ViewRecordCount(); ++i) {
    const ui::GridRecord r = viewPedidosExpedidos->ViewRecord(i);
    if (!Marcado(r.Value("SELECIONA"))) continue;
    ++n;
    // Marchant orders are those with composition R and a positive quantity. Their numbers are
    // joined for the warning, as in "510, 522".
    if (r.Value("COMPOSICAO").AsString() == "R" && r.Value("QTDE_MARCHANT").AsFloat() > 0) {
      qtde_marchant += 1;
      const std::string numero = std::to_string(static_cast<long long>(r.Value("NUMERO_PEDIDO").AsFloat()));
      pedidoMarchant = pedidoMarchant.empty() ? numero : pedidoMarchant + ", " + numero;
    }
  }
  return n;
}

// Counts the marks on the composition side through the view; zero makes btnRemoverClick stop.
int TF_Faturamento::ContaPedidosRomaneioSelecionados() {
  int n = 0;
  for (int i = 0; i < viewRomaneio->ViewRecordCount(); ++i)
    if (Marcado(viewRomaneio->ViewRecord(i).Value("SELECIONA"))) ++n;
  return n;
}

// Finds the cost object through the category of the order. The result is empty when the order has
// no category, or its category has no cost object, and the caller then leaves the field null.
std::string TF_Faturamento::ObjetoCustoPedido(double sequencialPedido) {
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add("SELECT /*PRG# 4405*/ CP.CODIGO_OBJETO_CUSTO FROM TALVO_VEN.PEDIDO P");
  q.SQL().Add("  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
  q.SQL().Add(" WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
  q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(sequencialPedido);
  q.Open();
  if (q.IsEmpty() || q.FieldByName("CODIGO_OBJETO_CUSTO").IsNull()) return std::string();
  return q.FieldByName("CODIGO_OBJETO_CUSTO").AsString();
}

void TF_Faturamento::VerificaPermissaoUsuario() {
  // Reopened on each call so that it reflects the current user and rights. A user without an
  // employee row gives an empty query, which the release treats as not having the right.
  Q_VerificaPermissao.Close();
  Q_VerificaPermissao.ParamByName("USUARIO").SetAsString(UsuarioAtual());
  Q_VerificaPermissao.Open();
}

// --- loading a chosen load list ------------------------------------------------------------

void TF_Faturamento::CarregaRomaneioSelecionado() {
  // Both memory tables are reopened so that the rows of the load list shown before do not mix with
  // the ones appended below.
  Q_RomaneioTMP.Close();
  Q_RomaneioTMP.Open();
  Q_Pedido_RomaneioTMP.Close();
  Q_Pedido_RomaneioTMP.Open();
  // A new load list has nothing to read; its header is created when the first order is added.
  if (edtRomaneio->Text() == "Novo") return;
  const double romaneio = NumeroCampo(edtRomaneio->Text(), "Romaneio", db::NumberGrouping::None, edtRomaneio);
  Q_BuscaRomaneio.Close();
  Q_BuscaRomaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  Q_BuscaRomaneio.Open();
  if (!Q_BuscaRomaneio.IsEmpty()) {
    // Append fills the default modality, the copy replaces it with the stored one, and Post leaves
    // the row in browse state.
    Q_RomaneioTMP.Append();
    CopiaPorNome(Q_BuscaRomaneio, Q_RomaneioTMP);
    Q_RomaneioTMP.Post();
    // The helper is told which vehicle the list came with, to have the earlier code at hand when
    // the vehicle edit is left.
    transporteRomaneio->vCodigoVeiculoOld = Q_RomaneioTMP.FieldByName("CODIGO_VEICULO").AsFloat();
  }
  Q_BuscaPedidosRomaneio.Close();
  Q_BuscaPedidosRomaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  Q_BuscaPedidosRomaneio.Open();
  // The grid is detached while the rows are copied, which spares it a repaint for each order.
  Q_Pedido_RomaneioTMP.DisableControls();
  for (Q_BuscaPedidosRomaneio.First(); !Q_BuscaPedidosRomaneio.Eof(); Q_BuscaPedidosRomaneio.Next()) {
    Q_Pedido_RomaneioTMP.Append();
    CopiaPorNome(Q_BuscaPedidosRomaneio, Q_Pedido_RomaneioTMP);
    Q_Pedido_RomaneioTMP.Post();
  }
  Q_Pedido_RomaneioTMP.EnableControls();
  Q_Pedido_RomaneioTMP.First();
}

// --- adding and removing orders ----------------------------------------------------------

void TF_Faturamento::btnAdicionarClick(ui::Component*) {
  // The count comes first because it also fills the Marchant fields used in the warning.
  const int marcados = ContaPedidosSelecionados();
  if (marcados == 0) {
    ui::MessageDlg("Não foi selecionado nenhum pedido para adicionar o Romaneio.", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // The question is asked when a Marchant order is marked together with others. Any answer but yes
  // leaves before a header or an order has been touched.
  if (qtde_marchant > 0 && marcados > 1 &&
      ui::MessageDlg("É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant. Ao continuar, "
                     "os pedidos " + pedidoMarchant + " não serão incluidos no romaneio. Deseja Continuar?",
                     ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
    ui::Abort();

  if (!Q_RomaneioTMP.Active()) Q_RomaneioTMP.Open();
  sequencial_romaneio_composicao.clear();
  const bool novo = edtRomaneio->Text() == "Novo";
  // The header is created with the first addition. A later click finds the table filled and keeps
  // the same number, so several additions go into one load list.
  if (novo && Q_RomaneioTMP.IsEmpty()) {
    // The focused expedited order is the model of the new load list.
    if (Q_PedidosExpedidos.IsEmpty()) ui::Abort();
    const double empresaPedido = Q_PedidosExpedidos.FieldByName("CODIGO_EMPRESA").AsFloat();
    // The freight is chosen in three steps: the modality of the order, then the default of its
    // company, then "0".
    std::string frete = Vazio(Q_PedidosExpedidos.FieldByName("CODIGO_MODALIDADE_FRETE").Value())
                            ? std::string()
                            : Q_PedidosExpedidos.FieldByName("CODIGO_MODALIDADE_FRETE").AsString();
    if (frete.empty()) {
      const db::Value padrao = BuscaCampo("TALVO_VEN.PARAMETROS", "FRETE_PADRAO", "CODIGO_EMPRESA", db::Value(empresaPedido));
      frete = Vazio(padrao) ? std::string("0") : padrao.AsString();
    }
    const std::string objetoCusto = ObjetoCustoPedido(Q_PedidosExpedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    Q_RomaneioTMP.Append();
    // The number is drawn now, before anything is saved, so that it can be shown and used at once.
    // If the composition is cancelled, that number is not given back to the sequence.
    Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_ROMANEIO"));
    Q_RomaneioTMP.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresaPedido);
    // The date comes from the server, so the clock of the workstation has no influence.
    Q_RomaneioTMP.FieldByName("DATA").SetAsDateTime(DataHoraServidor());
    Q_RomaneioTMP.FieldByName("DATA_SAIDA").SetValue(Q_PedidosExpedidos.FieldByName("DATA_EMISSAO").Value());
    Q_RomaneioTMP.FieldByName("USUARIO_VISTO").SetAsString(UsuarioAtual());
    Q_RomaneioTMP.FieldByName("SEQUENCIAL_REGIAO_VENDA")
        .SetValue(Q_PedidosExpedidos.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
    Q_RomaneioTMP.FieldByName("FRETE").SetAsString(frete);
    if (!objetoCusto.empty()) Q_RomaneioTMP.FieldByName("CODIGO_OBJETO_CUSTO").SetAsString(objetoCusto);
    Q_RomaneioTMP.Post();
    lblNumeroRomaneio->SetCaption("&Romaneio  - " + Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsString());
  }
  // Still empty here means that the number on screen is that of a load list which was not found,
  // so there is no header to add orders to.
  if (Q_RomaneioTMP.IsEmpty()) ui::Abort();
  sequencial_romaneio_composicao = Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
  if (!Q_Pedido_RomaneioTMP.Active()) Q_Pedido_RomaneioTMP.Open();

  // Numbering continues after the highest order stored: with 4 orders in the list the next gets 5.
  // A new load list has no stored orders and starts from 0 on each click, so a second addition
  // repeats numbers; RenumeraOrdemCarregamento puts them right at the end.
  db::Query maximo(&BaseDadosBiblioteca());
  maximo.SQL().Add("SELECT /*PRG# 4405*/ NVL(MAX(P.ORDEM_CARREGAMENTO),0) ORDEM FROM TALVO_VEN.PEDIDO P");
  maximo.SQL().Add(" WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
  maximo.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(NumeroOuPadrao(sequencial_romaneio_composicao, 0));
  maximo.Open();
  ordem_carregamento = maximo.FieldByName("ORDEM").AsFloat();

  // The keys are gathered before any change, because the loop that follows moves the cursor of the
  // dataset behind this view.
  std::vector<db::Value> chaves;
  for (int i = 0; i < viewPedidosExpedidos->ViewRecordCount(); ++i) {
    const ui::GridRecord r = viewPedidosExpedidos->ViewRecord(i);
    if (Marcado(r.Value("SELECIONA"))) chaves.push_back(r.Value("SEQUENCIAL_PEDIDO"));
  }
  for (const db::Value& chave : chaves) {
    // An order that can no longer be found in the dataset is passed over without stopping the
    // others.
    if (!Q_PedidosExpedidos.Locate("SEQUENCIAL_PEDIDO", chave)) continue;
    // The same test as in ContaPedidosSelecionados, so the orders left out are the ones named in
    // the warning.
    if (Q_PedidosExpedidos.FieldByName("COMPOSICAO").AsString() == "R" &&
        Q_PedidosExpedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 0)
      continue;
    ordem_carregamento += 1;
    Q_Pedido_RomaneioTMP.Append();
    // The copy also brings the check mark and any earlier loading order from the left side. Both
    // are replaced just below, so the order arrives unmarked and with its new number.
    CopiaPorNome(Q_PedidosExpedidos, Q_Pedido_RomaneioTMP);
    Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").SetAsFloat(ordem_carregamento);
    Q_Pedido_RomaneioTMP.FieldByName("SELECIONA").SetAsInteger(0);
    Q_Pedido_RomaneioTMP.Post();
    // For a new load list the order stays in memory; btnGravaRomaneioClick links it to the list in
    // the database.
    if (novo) continue;
    // An existing load list takes the order at once.
    try {
      db::Query q(&BaseDadosBiblioteca());
      q.SQL().Add("update /*PRG# 0231*/ talvo_ven.pedido set sequencial_romaneio = :sequencial_romaneio,");
      q.SQL().Add("       usuario_inclusao_romaneio = :usuario, data_inclusao_romaneio = :data,");
      q.SQL().Add("       ordem_carregamento = :ordem_carregamento");
      q.SQL().Add(" where sequencial_pedido = :sequencial_pedido");
      q.ParamByName("sequencial_romaneio").SetAsFloat(NumeroCampo(edtRomaneio->Text(), "Romaneio", db::NumberGrouping::None, edtRomaneio));
      q.ParamByName("usuario").SetAsString(UsuarioAtual());
      q.ParamByName("data").SetAsDateTime(DataHoraServidor());
      q.ParamByName("ordem_carregamento").SetAsFloat(ordem_carregamento);
      q.ParamByName("sequencial_pedido").SetValue(chave);
      q.ExecSQL();
    } catch (const ui::EAbort&) {
      // An abort passes through untouched, and its handler has to stand before the general one,
      // which would otherwise be able to show it as an ordinary error.
      throw;
    } catch (const std::exception& e) {
      // The database refused the order, so its row is taken out again and its number is reused: if
      // the order numbered 4 fails, the next one becomes 4. The remaining orders are still tried.
      if (Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", chave)) Q_Pedido_RomaneioTMP.Delete();
      ordem_carregamento -= 1;
      ui::MessageDlg(e.what(), ui::mtWarning, ui::mbOK);
    }
  }
  // Numbers and blank rows are settled first. The expedited orders are refreshed after that, since
  // their filter is built from the final composition.
  RenumeraOrdemCarregamento();
  RemovePedidosVazios();
  AbreRomaneiosNaoFaturados();
  AtualizaPedidosExpedidos();
  // The editors open with the first order and stay locked if none got in.
  HabilitaEdicaoRomaneio(ComposicaoTemPedidos());
}

void TF_Faturamento::btnRemoverClick(ui::Component*) {
  if (ContaPedidosRomaneioSelecionados() == 0) {
    ui::MessageDlg("Não foi selecionado um pedido para remover do Romaneio.", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // An existing load list loses the order in the database as well; a new one has it only in
  // memory.
  const bool novo = edtRomaneio->Text() == "Novo";
  std::vector<db::Value> chaves;
  // The keys are copied first, from the last row to the first, so that deleting rows does not
  // disturb the reading of the view.
  for (int i = viewRomaneio->ViewRecordCount() - 1; i >= 0; --i) {
    const ui::GridRecord r = viewRomaneio->ViewRecord(i);
    if (Marcado(r.Value("SELECIONA"))) chaves.push_back(r.Value("SEQUENCIAL_PEDIDO"));
  }
  for (const db::Value& chave : chaves) {
    if (!Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", chave)) continue;
    if (!novo) {
      try {
        db::Query q(&BaseDadosBiblioteca());
        // Clearing the link also clears who included the order and when, so it returns to the
        // state of an order without a load list.
        q.SQL().Add("update /*PRG# 0231*/ talvo_ven.pedido set sequencial_romaneio = null,");
        q.SQL().Add("       usuario_inclusao_romaneio = null, data_inclusao_romaneio = null");
        q.SQL().Add(" where sequencial_pedido = :sequencial_pedido");
        q.ParamByName("sequencial_pedido").SetValue(chave);
        q.ExecSQL();
      } catch (const ui::EAbort&) {
        throw;
      } catch (const std::exception& e) {
        ui::MessageDlg(e.what(), ui::mtWarning, ui::mbOK);
      }
      Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", chave);
    }
    Q_Pedido_RomaneioTMP.Delete();
  }
  // The remaining orders close the gap. The removed ones then reappear on the left, because the
  // filter no longer names them.
  RenumeraOrdemCarregamento();
  AbreRomaneiosNaoFaturados();
  AtualizaPedidosExpedidos();
  // Removing the last order locks the editors again.
  HabilitaEdicaoRomaneio(ComposicaoTemPedidos());
}

void TF_Faturamento::btnCancelaRomaneioClick(ui::Component*) {
  if (ui::MessageDlg("Deseja cancelar a liberação do Romaneio?", ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  // This discards the composition in memory. For an existing load list, orders already added or
  // removed were written at that moment and are not undone here.
  Q_RomaneioTMP.Close();
  Q_Pedido_RomaneioTMP.Close();
  lblNumeroRomaneio->SetCaption("&Romaneio");
  edtRomaneio->SetText("Novo");
  HabilitaEdicaoRomaneio(false);
  // Runs after the composition was closed: the list of keys is then empty, nothing is excluded,
  // and the orders return to the left side.
  AtualizaPedidosExpedidos();
}

// --- checks of the release --------------------------------------------------------------------

bool TF_Faturamento::ValidaClienteInadimplente(double codigoEmpresa, double codigoCliente) {
  // Decides whether an order of this customer may enter the load list. On true it has also set
  // usuarioInclusaoRomaneio and dataInclusaoRomaneio, which the caller writes to the order right
  // away; on false they still hold the values of an earlier order and must not be used.
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().SetText(kSqlClienteInadimplente);
  q.ParamByName("CODIGO_CLIENTE").SetAsFloat(codigoCliente);
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
  q.Open();
  // Nothing overdue, or the check switched off for the company: the current user is recorded as
  // the one who included the order.
  if (q.IsEmpty()) {
    usuarioInclusaoRomaneio = UsuarioAtual();
    dataInclusaoRomaneio = DataHoraServidor();
    return true;
  }
  // The query is ordered by due date, so its first row gives the oldest debt, the date shown after
  // "desde".
  const std::string texto = "O cliente \"" + std::to_string(static_cast<long long>(codigoCliente)) + " - " +
                            q.FieldByName("RAZAO_SOCIAL").AsString() + "\" possui título vencido desde " +
                            db::FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA_VENCIMENTO").AsFloat()) +
                            ". Confirma a inclusão deste pedido no Romaneio?";
  if (Application->MessageBox(texto, ".:Aviso:.", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return false;
  // Going on despite the debt needs a login with the specific right, which may be that of another
  // person than the current user.
  TF_Login_Confirmacao* login = nullptr;
  bool conectou = false, permitido = false;
  std::string usuario;
  try {
    login = ui::Form::Create<TF_Login_Confirmacao>(this);
    login->ShowModal();
    conectou = login->conectou;
    if (conectou) {
      // The right and the name are copied out of the form while it exists, because it is freed
      // before they are used.
      permitido = login->permiteClienteDevRomaneio();
      usuario = login->current_user.empty() ? login->Usuario->Text() : login->current_user;
    }
  } catch (...) {
    // Whatever goes wrong in the login ends in an abort. During a release this reaches the outer
    // handler, which rolls back all the orders done so far.
    if (login) ui::Free(login);
    ui::Abort();
  }
  ui::Free(login);
  // Closing the login without connecting counts as a refusal and needs no message.
  if (!conectou) return false;
  if (!permitido) {
    Application->MessageBox("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem "
                            "de Romaneio!",
                            ".:Aviso:.", ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  // The order records the user who authorised it, not the one working on the screen.
  usuarioInclusaoRomaneio = usuario;
  dataInclusaoRomaneio = DataHoraServidor();
  return true;
}

bool TF_Faturamento::ValidaModalidadeFreteRomaneio(double romaneio) {
  // The load list's own company decides (the screen may list every company).
  const double empresaRomaneio = Q_RomaneioTMP.Active() && !Q_RomaneioTMP.IsEmpty()
                                     ? Q_RomaneioTMP.FieldByName("CODIGO_EMPRESA").AsFloat()
                                     : EmpresaCombo();
  const db::Value validar = BuscaCampo("TALVO_VEN.PARAMETROS", "VALIDAR_TIPO_FRETE_ROMANEIO", "CODIGO_EMPRESA",
                                       db::Value(empresaRomaneio));
  // The rule is optional per company: a missing parameter or 0 accepts any mix.
  if (validar.IsNull() || validar.AsFloat() == 0) return true;
  db::Query q(&BaseDadosBiblioteca());
  // Grouping gives one row for each distinct modality, and orders without one form a group too.
  // Orders with 0, 0 and 1 give two rows and are refused. Since it reads the stored orders, the
  // release calls it after linking them to the list.
  q.SQL().Add("SELECT /*PRG# 4405*/ codigo_modalidade_frete FROM talvo_ven.pedido");
  q.SQL().Add(" WHERE sequencial_romaneio = :sequencial_romaneio GROUP BY codigo_modalidade_frete");
  q.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
  q.Open();
  if (q.RecordCount() <= 1) return true;
  Application->MessageBox("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                          "diferentes. Verifique!",
                          "Atenção", ui::MB_OK | ui::MB_ICONEXCLAMATION);
  return false;
}

// --- releasing for billing ---------------------------------------------------------------------

void TF_Faturamento::btnGravaRomaneioClick(ui::Component*) {
  if (!ComposicaoTemPedidos()) {
    ui::MessageDlg("Não há pedidos selecionados.", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  if (ui::MessageDlg("Deseja liberar o Romaneio para o Faturamento?", ui::mtConfirmation, ui::mbYes | ui::mbNo) !=
      ui::mrYes)
    return;
  auto& banco = BaseDadosBiblioteca();
  // The release walks through the composition row by row, and the grids should not follow the
  // cursor.
  Q_RomaneioTMP.DisableControls();
  Q_Pedido_RomaneioTMP.DisableControls();
  // The destructor reattaches the controls however the method ends, by return, abort or error.
  struct Reabilita {
    TF_Faturamento& f;
    ~Reabilita() {
      f.Q_RomaneioTMP.EnableControls();
      f.Q_Pedido_RomaneioTMP.EnableControls();
    }
  } reabilita{*this};
  // From here to the commit the header, the orders and their sequence stand or fall together. Each
  // refusal inside the block is an abort, so it ends in the rollback below.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    // An edit still open is posted first, otherwise the values last typed could be missing from
    // what is written.
    if (Q_RomaneioTMP.State() != db::DataSetState::Browse) Q_RomaneioTMP.Post();
    const double romaneio = Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    sequencial_romaneio_composicao = Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
    if (edtRomaneio->Text() == "Novo") {
      VerificaPermissaoUsuario();
      // A user without a row in the rights query is treated as one who may not change orders.
      const bool alterarPedidos =
          !Q_VerificaPermissao.IsEmpty() && Q_VerificaPermissao.FieldByName("ALTERAR_PEDIDOS").AsInteger() == 1;
      const auto& r = Q_RomaneioTMP;
      db::Query ins(&banco);
      // The cost object is the one of the order that started the load list.
      const db::Value objetoCusto = Codigo(r, "CODIGO_OBJETO_CUSTO");
      // Without that right the insert is limited to the identifying fields and takes the date from
      // the database. With it, the seal, notes, plate, carrier, vehicle and crew are inserted as
      // well.
      if (!alterarPedidos) {
        ins.SQL().Add("INSERT /*PRG# 0231*/ INTO TALVO_VEN.ROMANEIO (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida,");
        ins.SQL().Add("       Sequencial_Regiao_Venda, Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete)");
        ins.SQL().Add("VALUES (:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda,");
        ins.SQL().Add("        :Usuario_Visto, :codigo_objeto_custo, :codigo_modalidade_frete)");
        ins.ParamByName("codigo_modalidade_frete").SetValue(TextoOuNulo(r, "FRETE"));
      } else {
        ins.SQL().Add("INSERT /*PRG# 0231*/ INTO TALVO_VEN.ROMANEIO (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida,");
        ins.SQL().Add("       Sequencial_Regiao_Venda, Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete, frete,");
        ins.SQL().Add("       numero_lacre, horario_lacre, observacoes, uf_placa, placa_veiculo, sequencial_transportadora,");
        ins.SQL().Add("       codigo_veiculo, codigo_motorista, codigo_entregador, codigo_entregador2)");
        ins.SQL().Add("VALUES (:Sequencial_Romaneio, :Codigo_Empresa, :Data, :Data_Saida, :Sequencial_Regiao_Venda,");
        ins.SQL().Add("        :Usuario_Visto, :codigo_objeto_custo, :codigo_modalidade_frete, :frete, :numero_lacre,");
        ins.SQL().Add("        :horario_lacre, :observacoes, :uf_placa, :placa_veiculo, :sequencial_transportadora,");
        ins.SQL().Add("        :codigo_veiculo, :codigo_motorista, :codigo_entregador, :codigo_entregador2)");
        ins.ParamByName("Data").SetValue(r.FieldByName("DATA").Value());
        ins.ParamByName("codigo_modalidade_frete").SetValue(Codigo(r, "CODIGO_MODALIDADE_FRETE"));
        ins.ParamByName("frete").SetValue(TextoOuNulo(r, "FRETE"));
        ins.ParamByName("numero_lacre").SetValue(TextoOuNulo(r, "NUMERO_LACRE"));
        ins.ParamByName("horario_lacre").SetValue(TextoOuNulo(r, "HORARIO_LACRE"));
        ins.ParamByName("observacoes").SetValue(TextoOuNulo(r, "OBSERVACOES"));
        ins.ParamByName("uf_placa").SetValue(TextoOuNulo(r, "UF_PLACA"));
        ins.ParamByName("placa_veiculo").SetValue(TextoOuNulo(r, "PLACA_VEICULO"));
        for (const char* c : {"sequencial_transportadora", "codigo_veiculo", "codigo_motorista", "codigo_entregador",
                              "codigo_entregador2"}) {
          // The parameters are in lower case and the fields in upper case, so one list serves
          // both: codigo_veiculo is filled from CODIGO_VEICULO. Empty codes go in as null.
          std::string campo = c;
          std::transform(campo.begin(), campo.end(), campo.begin(), ::toupper);
          ins.ParamByName(c).SetValue(Codigo(r, campo.c_str()));
        }
      }
      // These parameters exist in both forms of the insert, so they are set once, after the
      // branch.
      ins.ParamByName("Sequencial_Romaneio").SetAsFloat(romaneio);
      ins.ParamByName("Codigo_Empresa").SetValue(r.FieldByName("CODIGO_EMPRESA").Value());
      ins.ParamByName("Data_Saida").SetValue(r.FieldByName("DATA_SAIDA").Value());
      ins.ParamByName("Sequencial_Regiao_Venda").SetValue(Codigo(r, "SEQUENCIAL_REGIAO_VENDA"));
      ins.ParamByName("Usuario_Visto").SetAsString(UsuarioAtual());
      ins.ParamByName("codigo_objeto_custo").SetValue(objetoCusto);
      ins.ExecSQL();
      lblNumeroRomaneio->SetCaption("&Romaneio  - " + sequencial_romaneio_composicao);
    }

    for (Q_Pedido_RomaneioTMP.First(); !Q_Pedido_RomaneioTMP.Eof(); Q_Pedido_RomaneioTMP.Next()) {
      // A refused customer leaves out just this order; the release goes on with the next one. The
      // order is not linked to the load list.
      if (!ValidaClienteInadimplente(Q_Pedido_RomaneioTMP.FieldByName("CODIGO_EMPRESA").AsFloat(),
                                     Q_Pedido_RomaneioTMP.FieldByName("CODIGO_CLIENTE").AsFloat()))
        continue;
      db::Query q(&banco);
      q.SQL().Add("update /*PRG# 0231*/ talvo_ven.pedido set sequencial_romaneio = :sequencial_romaneio,");
      q.SQL().Add("       usuario_inclusao_romaneio = :usuario, data_inclusao_romaneio = :data,");
      q.SQL().Add("       ordem_carregamento = :ordem_carregamento");
      q.SQL().Add(" where sequencial_pedido = :sequencial_pedido");
      q.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
      // User and date come from the check above and can differ from order to order, when an
      // overdue customer was authorised by someone else.
      q.ParamByName("usuario").SetAsString(usuarioInclusaoRomaneio);
      q.ParamByName("data").SetAsDateTime(dataInclusaoRomaneio);
      // This is the number held in memory, so a renumbering done while composing reaches the
      // database here, for existing lists too.
      q.ParamByName("ordem_carregamento").SetValue(Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").Value());
      q.ParamByName("sequencial_pedido").SetValue(Q_Pedido_RomaneioTMP.FieldByName("SEQUENCIAL_PEDIDO").Value());
      q.ExecSQL();
    }

    // Placed after the updates because the check reads the orders from the database, where this
    // transaction has just linked them. A refusal undoes those links.
    if (!ValidaModalidadeFreteRomaneio(romaneio)) ui::Abort();

    auto* consulta = ui::Form::Create<TF_ExpedicaoNovoConsultaClienteSefaz>(this);
    // Frees the consultation form on every way out of the block, including the aborts that follow.
    struct Libera {
      TF_ExpedicaoNovoConsultaClienteSefaz* c;
      ~Libera() { ui::Free(c); }
    } libera{consulta};
    consulta->gerenciaConsultaClienteSefaz(romaneio);
    // One blocked customer stops the whole load list, and the message carries the reasons gathered
    // by the form.
    if (consulta->bloqueado) {
      ui::MessageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + sequencial_romaneio_composicao +
                         ") possui Cliente(s) Bloqueado(s). \r" + consulta->sMsg,
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // Orders that could not be consulted do not block by themselves: the user has to confirm, and
    // then the form's own validation has to agree. Either refusal rolls back.
    if (consulta->qtdeNaoConsultado > 0) {
      if (ui::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                         "Expedição?",
                         ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
        ui::Abort();
      if (!consulta->validarPedidosSemConsulta()) ui::Abort();
    }

    db::Query ordem(&banco);
    ordem.SQL().Add("SELECT /*PRG# 4405*/ utiliza_ordem_entrega FROM talvo_ven.parametros WHERE codigo_empresa = :empresa");
    // A company choice of 0 stands for no particular company, so the one of the load list decides.
    ordem.ParamByName("empresa").SetAsFloat(EmpresaCombo() == 0 ? Q_RomaneioTMP.FieldByName("CODIGO_EMPRESA").AsFloat()
                                                                : EmpresaCombo());
    ordem.Open();
    // Without a parameter row the sequence cannot be decided, so the release is refused instead of
    // assuming one.
    if (ordem.IsEmpty()) {
      ui::MessageDlg("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ",
                     ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    // With the delivery order in use, the loading sequence is turned round: orders A, B and C
    // numbered 1, 2 and 3 become C 1, B 2 and A 3, so the last one loaded is the first delivered.
    if (ordem.FieldByName("utiliza_ordem_entrega").AsInteger() == 1) {
      // Opened after the loop above has stored the numbers, because the inversion starts from what
      // is in the database. Orders with equal numbers are settled by their key, the higher one
      // first.
      Q_Inverte_Ordem.Close();
      Q_Inverte_Ordem.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
      Q_Inverte_Ordem.Open();
      int nova = 0;
      for (Q_Inverte_Ordem.First(); !Q_Inverte_Ordem.Eof(); Q_Inverte_Ordem.Next()) {
        db::Query u(&banco);
        u.SQL().Add("UPDATE /*PRG# 4405*/ TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ORDEM");
        u.SQL().Add(" WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
        u.ParamByName("ORDEM").SetAsInteger(++nova);
        u.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Inverte_Ordem.FieldByName("SEQUENCIAL_PEDIDO").Value());
        u.ExecSQL();
      }
      Q_Inverte_Ordem.Close();
    }

    // Runs for a new load list too, right after its insert, so the values of the in-memory header
    // are the ones that remain. This also sets the release mark.
    const auto& r = Q_RomaneioTMP;
    Q_AtualizaRomaneio.ParamByName("DATA").SetValue(r.FieldByName("DATA").Value());
    Q_AtualizaRomaneio.ParamByName("DATA_SAIDA").SetValue(r.FieldByName("DATA_SAIDA").Value());
    Q_AtualizaRomaneio.ParamByName("CODIGO_MODALIDADE_FRETE").SetValue(Codigo(r, "CODIGO_MODALIDADE_FRETE"));
    Q_AtualizaRomaneio.ParamByName("NUMERO_LACRE").SetValue(TextoOuNulo(r, "NUMERO_LACRE"));
    Q_AtualizaRomaneio.ParamByName("HORARIO_LACRE").SetValue(TextoOuNulo(r, "HORARIO_LACRE"));
    Q_AtualizaRomaneio.ParamByName("OBSERVACOES").SetValue(TextoOuNulo(r, "OBSERVACOES"));
    // Field and parameter share the same name here, so no conversion of case is needed.
    for (const char* c : {"SEQUENCIAL_TRANSPORTADORA", "CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR",
                          "CODIGO_ENTREGADOR2"})
      Q_AtualizaRomaneio.ParamByName(c).SetValue(Codigo(r, c));
    Q_AtualizaRomaneio.ParamByName("PLACA_VEICULO").SetValue(TextoOuNulo(r, "PLACA_VEICULO"));
    Q_AtualizaRomaneio.ParamByName("UF_PLACA").SetValue(TextoOuNulo(r, "UF_PLACA"));
    Q_AtualizaRomaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_AtualizaRomaneio.ExecSQL();

    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    // The composition is still in memory after a failure. Its editors are unlocked so that the
    // user can correct it and try again, while the rollback removes what was written.
    HabilitaEdicaoRomaneio(true);
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
  // Reached only after the commit: both lists are refreshed, the composition is closed, and the
  // tab returns to the state of a new, locked load list.
  pgcRomaneio->SetActivePageIndex(0);
  AtualizaPedidosExpedidos();
  AbreRomaneiosNaoFaturados();
  Q_RomaneioTMP.Close();
  Q_Pedido_RomaneioTMP.Close();
  lblNumeroRomaneio->SetCaption("&Romaneio");
  edtRomaneio->SetText("Novo");
  HabilitaEdicaoRomaneio(false);
}

// --- grouping billed load lists -----------------------------------------------------------------

void TF_Faturamento::b_AgruparClick(ui::Component*) {
  if (QuantidadeRomaneiosSelecionados() == 0) {
    ui::MessageDlg("Selecione um romaneio para continuar.", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  if (ui::MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                     ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  // The key list is emptied before it is filled again, so keys left by an earlier attempt, even
  // one stopped halfway, do not enter this grouping.
  LimpaClausulaIn(14);
  Q_AgruparRomaneios.Close();
  // The columns are built anew on each run, as the same memory table is reused.
  Q_AgruparRomaneios.ClearFieldDefs();
  CriaListaAgrupamento(Q_AgruparRomaneios);

  // Null becomes empty text, so two load lists that both lack a plate or a driver count as equal
  // in the comparisons below.
  auto texto = [](const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); };
  bool primeiro = true;
  std::string data, dataFaturamento, placa, veiculo, transportadora, motorista;
  // Shows the reason and aborts, which leaves the whole method at the first load list that breaks
  // a rule, before the grouping screen opens.
  auto recusa = [](const std::string& m) {
    ui::MessageDlg(m, ui::mtWarning, ui::mbOK);
    ui::Abort();
  };
  // All the visible keys are copied first, since Locate moves the dataset under the view. The mark
  // is tested afterwards, on the row itself.
  std::vector<db::Value> chaves;
  for (int i = 0; i < viewRomaneios->ViewRecordCount(); ++i) chaves.push_back(viewRomaneios->ViewRecord(i).Value("SEQUENCIAL_ROMANEIO"));
  for (const db::Value& chave : chaves) {
    if (!Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", chave)) continue;
    if (!Marcado(Q_Romaneio.FieldByName("SELECAO_EDOC").Value())) continue;
    // Reads a column of the current load list as text. A column that the query does not have gives
    // an empty text instead of an error.
    auto campo = [&](const char* nome) {
      const db::Field* f = Q_Romaneio.FindField(nome);
      return f ? texto(f->Value()) : std::string();
    };
    // The first selected load list sets the reference. The others must repeat its date, billing
    // date, plate, vehicle, carrier and driver: with plates X, X and Y the third one is refused.
    if (primeiro) {
      primeiro = false;
      data = campo("DATA_ROMANEIO");
      dataFaturamento = campo("DATA_FATURAMENTO");
      placa = campo("PLACA_VEICULO");
      veiculo = campo("CODIGO_VEICULO");
      transportadora = campo("SEQUENCIAL_TRANSPORTADORA");
      motorista = campo("CODIGO_MOTORISTA");
    }
    if (campo("DATA_ROMANEIO") != data)
      recusa("Para continuar todos os romaneios selecionados devem ser da mesma \"Data\".");
    if (campo("DATA_FATURAMENTO") != dataFaturamento)
      recusa("Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\".");
    if (campo("PLACA_VEICULO") != placa)
      recusa("Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\".");
    if (campo("CODIGO_VEICULO") != veiculo)
      recusa("Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\".");
    if (campo("SEQUENCIAL_TRANSPORTADORA") != transportadora)
      recusa("Para continuar todos os romaneios selecionados devem ser a mesma \"Transportadora\".");
    if (campo("CODIGO_MOTORISTA") != motorista)
      recusa("Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\".");
    // From here on the rules look at each load list by itself, the first included: its type must
    // be I, and it may have no MDF-e, belong to no master and not be a master.
    if (campo("TIPO_ROMANEIO") != "I")
      recusa("Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\".");
    if (!campo("ID_MDFE").empty()) recusa("Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado.");
    if (!campo("SEQUENCIAL_ROMANEIO_MESTRE").empty())
      recusa("Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\".");
    if (campo("RM") == "1") recusa("Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\".");
    // Only a load list that passed every test gets here. Its key goes to the list and its row to
    // the table shown in the grouping screen, so both hold the same load lists.
    InsereClausulaIn(14, TVariant::Float(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat()));
    Q_AgruparRomaneios.Append();
    CopiaPorNome(Q_Romaneio, Q_AgruparRomaneios);
    Q_AgruparRomaneios.Post();
  }
  ExibeAgruparRomaneios(this, Q_AgruparRomaneios);
  // The list is read again after the screen closes, whatever was decided there, because the
  // grouping may have changed what it shows.
  AtualizaRomaneiosMantendoPosicao(0);
}
