// The order detail's header fields as the clerk types them: representative,
// sales team, client, section, category, price table, payment condition and
// payment kind. Each exit checks its part, fills what the part implies and
// sets its flag; a new order whose flags all hold opens the item entry.
#include <QColor>
#include <QString>
#include <cmath>
#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/RotinasPedido.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

using pedido::Numero;
using pedido::Texto;
using pedido::Escalar;
using pedido::Habilita;

// A code as a whole number for a lookup's text (0 when it is none).
std::string Inteiro(const db::Value& v) {
  // A null, or a value that cannot be read as a number, gives "0", and a fraction is cut rather
  // than rounded: 12.9 gives "12". The lookups join this result straight into their SQL text, so
  // it has to stay a bare whole number; returning the value's own text here would change the
  // statement.
  if (v.IsNull()) return "0";
  try {
    return db::FormatFloat("0", std::trunc(v.AsFloat()));
  } catch (const std::exception&) {
    return "0";
  }
}
// The number typed in a header box, read by the platform's parser: a blank box
// is 0 (nothing typed); text that is no number is refused with the message
// naming the box, the focus back on it.
double NumeroDigitado(ui::Edit* edit, const char* caixa) {
  // The box is trimmed first, so one holding only spaces counts as blank and never reaches the
  // parser. The edit goes along with the caption because a refusal has to return the focus to it.
  const std::string texto = Apara(edit->Text());
  return texto.empty() ? 0.0 : NumeroCampo(texto, caixa, db::NumberGrouping::None, edit);
}

// Runs a statement and hands back the open query, standing on its first row; the caller owns it,
// and it closes with the pointer. Values are bound by name, and a value whose name is not in the
// text is skipped. AssumeCliente relies on this: it passes both REPRESENTANTE and CLIENTE to
// SqlCategorias, whose default variant names only the first.
std::unique_ptr<db::Query> Consulta(const std::string& sql, const db::Params& params) {
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().SetText(sql);
  // A statement variant may leave one of the values out.
  for (const auto& p : params)
    if (db::QueryParam* param = q->Params().FindParam(p.name)) param->SetValue(p.value);
  q->Open();
  return q;
}

// Moving the focus is a courtesy here: a null control, one that cannot take the focus, or a
// failure while it is moved is ignored, so the caller's work goes on.
void Foca(ui::Control* c) {
  try {
    if (c && c->CanFocus()) c->SetFocus();
  } catch (...) {
  }
}

// Shows the message, moves the focus and then aborts the event, so control never comes back to the
// caller. Whatever a caller must undo or remember has to be done before this call, as DBEdit4Exit
// does when it clears the client first. Code after a refusal can count on the refused condition
// being false.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo, ui::Control* foco = nullptr) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  Foca(foco);
  ui::Abort();
}

// Opens the search window on a plain SQL text with no bound values. `resultado` is the 1-based
// position of the column whose value comes back and `campo` that of the descriptive column:
// "Código, Nome Fantasia" is called with 1 and 2, "Descrição, Código" with 2 and 1. The callers
// read a null result as nothing chosen and leave the order as it was.
db::Value Pesquisa(ui::Application* app, const std::string& sql, int resultado, int campo, int operador) {
  return PesquisaGlobal5(app).Open(sql, resultado, campo, operador, pgWordSearch, "");
}

// A price table fits a payment condition by its price type: "CA" lists its
// conditions, "CO" prices per condition, "UN" takes any.
const char* const kCondicaoDaTabela =
    "EXISTS (SELECT 1 FROM TALVO_VEN.TABELA_PRECO T\n"
    "         WHERE T.NUMERO_TABELA = :NUMERO_TABELA\n"
    "           AND (T.TIPO_PRECO = 'UN'\n"
    "             OR (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM TALVO_VEN.TABELA_PRECO_CONDICAO TC\n"
    "                   WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "                     AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO))\n"
    "             OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PRECO IP\n"
    "                   WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
    "                     AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO))))";

// The categories an order may take by the company's FILTRO_CATEGORIA_PEDIDO:
// the representative's (0), the client's (1), or both (2: the
// representative's first, 3: the client's first). `onde` narrows every half.
std::string SqlCategorias(int filtro, const std::string& onde) {
  // The order of the columns is part of the contract: 1 is the code, 2 the description, 3 the
  // link's default mark, 4 the category's own default mark and 6 the TIPO added by each half. The
  // ORDER BY clauses below use these positions and AssumeCliente reads the first three by index,
  // so a new column can only go in with those numbers adjusted.
  const std::string colunas =
      "CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", NVL(L.\"DEFAULT\", 0) \"Padrão\",\n"
      "  NVL(CP.CATEGORIA_DEFAULT, 0) CATEGORIA_DEFAULT, NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA";
  const std::string representante =
      "SELECT /*PRG#270*/ " + colunas + ", 'R' TIPO\n  FROM TALVO_VEN.CATEGORIA_PEDIDO CP\n"
      "  JOIN TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE L ON L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
      " WHERE L.CODIGO_REPRESENTANTE = :REPRESENTANTE AND CP.ATIVA = 1" + onde;
  const std::string cliente =
      "SELECT /*PRG#270*/ " + colunas + ", 'C' TIPO\n  FROM TALVO_VEN.CATEGORIA_PEDIDO CP\n"
      "  JOIN TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE L ON L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
      " WHERE L.CODIGO_CLIENTE = :CLIENTE AND CP.ATIVA = 1" + onde;
  // The variants with one half need only that half's parameter, :REPRESENTANTE or :CLIENTE. An
  // unknown filter value falls to the default and behaves like 0.
  switch (filtro) {
    case 1:
      return cliente + "\n ORDER BY 3 DESC, 4 DESC";
    case 2:
      // TIPO is 'R' or 'C', so sorting column 6 downwards puts the representative's rows first
      // and, in the next case, upwards the client's. TIPO also keeps the UNION from merging the
      // halves: a category linked to both comes back as two rows, which is why callers count
      // distinct codes and not rows.
      return "SELECT DISTINCT * FROM (\n" + representante + "\nUNION\n" + cliente + "\n) X ORDER BY 6 DESC, 3 DESC, 4 DESC";
    case 3:
      return "SELECT DISTINCT * FROM (\n" + representante + "\nUNION\n" + cliente + "\n) X ORDER BY 6, 3 DESC, 4 DESC";
    default:
      return representante + "\n ORDER BY 3 DESC, 4 DESC";
  }
}

// Replaces every occurrence. The search goes on behind the text just inserted, so a replacement
// that contains the searched text is not replaced again. `de` must not be empty, or the loop would
// find a match at every position. The match is plain text: a placeholder that begins another one's
// name would be replaced inside it too.
std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
  for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

}  // namespace

// --- common --------------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::HeaderAlterado() const { return MainTable && DadosAlterados(MainTable); }

void TF_DigitacaoPedidoDetalhe::Atribui(const char* campo, const db::Value& valor) {
  // Without a table nothing is written, so callers need not test for one.
  if (!MainTable) return;
  // Only the columns the order list's query shows.
  db::Field* f = MainTable->FindField(campo);
  // A column missing from the query is skipped silently, and before Edit is called, so an attempt
  // to write it does not put the row in edit.
  if (!f) return;
  // A row that is only being browsed goes into edit here. Calling this method can therefore start
  // a change that someone has to save or cancel later.
  if (!Editando()) MainTable->Edit();
  f->SetValue(valor);
}

db::Value TF_DigitacaoPedidoDetalhe::Parametro(const char* coluna) const {
  // Reads one column of the company parameters held by the order list. A detail with no list, a
  // closed or empty query and an unknown column all give a null value instead of an error.
  if (!lista_) return {};
  const db::Query& p = lista_->Q_Parametros;
  if (!p.Active() || p.IsEmpty()) return {};
  const db::Field* f = p.FindField(coluna);
  return f ? f->Value() : db::Value();
}

void TF_DigitacaoPedidoDetalhe::AplicaRegraCabecalhoCompleto() {
  // Besides new orders, this guards against a second opening: itensAbertos_ stays set for the rest
  // of the order's entry. The exits can call this method freely, whichever part the clerk fills
  // last.
  if (!MainTable || MainTable->State() != db::DataSetState::Insert || itensAbertos_) return;
  if (Agente_OK && Cliente_OK && Secao_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK &&
      CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK) {
    // Once per new order: leaving a field again does not reopen it.
    itensAbertos_ = true;
    // The flag above is set before the click on purpose: a field exit that runs while the item
    // entry opens comes back to this method and has to find it set, or it would click again.
    B_Adiciona->Click();
    if (lista_ && lista_->origem == "BO") ConfiguraRefaturamento(true);
  }
}

void TF_DigitacaoPedidoDetalhe::FocaPrimeiraParteFaltante() {
  // The first missing part takes the focus: the exit that calls this sends the clerk there.
  const std::pair<bool, ui::Control*> ordem[] = {
      {Cliente_OK, DBEdit4},          {Secao_OK, DBEdit9},          {Categoria_OK, DBEdit3},
      {TabelaPreco_OK, DBEdit5},      {CondicaoPagamento_OK, DBEdit6}, {EspeciePagamento_OK, DBEdit11},
      {NotaDevolucao_Ok, DBNotaDevolucao}, {DataEntrega_OK, TolvakDBDateTimeEdit1},
      {QuantidadePrevista_OK, edtQuantidadePrevista}};
  // The order of the table above is the order in which the clerk is sent to the gaps: with
  // category and delivery date both missing, the category box gets the focus. The representative
  // is not in the table, since AssumeCliente calls this only when Agente_OK holds.
  for (const auto& [ok, controle] : ordem)
    if (!ok) {
      // The control's name is kept as well as focused, because Foca gives up quietly when the
      // control cannot take the focus at this moment.
      focoCabecalho_ = controle->Name();
      Foca(controle);
      return;
    }
}

// --- representative and sales team -----------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::VePedidosDeTodasRegioes() const {
  // MAX over no rows still returns one row, and NVL makes it 0, so a database user without an
  // employee record is treated as one who sees only its own regions.
  return Numero(Escalar("SELECT /*PRG#270*/ NVL(MAX(VISUALIZAR_PEDIDOS), 0) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = USER",
                        {})) != 0;
}

// Builds the list of representatives by the filter in force. With "R" it goes through the sales
// regions, otherwise through the sales teams the database user belongs to. The chosen code is
// written to the order and then taken through the same exit as a typed one, so both ways meet the
// same checks.
void TF_DigitacaoPedidoDetalhe::b_representanteClick(ui::Component*) {
  Foca(DBEdit1);
  std::string sql;
  const bool temCliente = !Campo("CODIGO_ENTIDADE_CLIENTE").IsNull();
  if (vFiltro_digitacao_pedido != "R") {
    sql = "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", R.NOME_FANTASIA \"Nome Fantasia\",\n"
          "  R.RAZAO_SOCIAL \"Razão Social\"\n"
          "  FROM TALVO_FIN.REPRESENTANTE R\n"
          "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
          "  JOIN TALVO_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
          "  JOIN TALVO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
          "  JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND U.USERNAME = USER\n";
    // A team code of "0" counts as no team typed, the same reading DBEdit1Exit uses in its check,
    // so the list does not offer what the exit would refuse on that account.
    const std::string equipe = Apara(Texto(Campo("CODIGO_EQUIPE_VENDA")));
    if (!equipe.empty() && equipe != "0") sql += " WHERE EV.CODIGO_EQUIPE_VENDA = " + Inteiro(Campo("CODIGO_EQUIPE_VENDA")) + "\n";
  } else {
    sql = "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", R.NOME_FANTASIA \"Nome Fantasia\"\n"
          "  FROM TALVO_FIN.REPRESENTANTE R\n"
          "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
          "  JOIN TALVO_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
          "  JOIN TALVO_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
          " WHERE 1 = 1\n";
    // The user's regions limit the list unless the employee record opens all of them. A region
    // already on the order narrows it further, and a client already typed leaves only the
    // representatives with a current link to that client, one that carries no exclusion date or
    // user.
    if (!VePedidosDeTodasRegioes()) sql += "   AND RU.USUARIO = USER\n";
    if (Numero(Campo("SEQUENCIAL_REGIAO_VENDA")) != 0)
      sql += "   AND RR.SEQUENCIAL_REGIAO_VENDA = " + Inteiro(Campo("SEQUENCIAL_REGIAO_VENDA")) + "\n";
    if (temCliente)
      sql += "   AND EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR\n"
             "                 JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
             "                 JOIN TALVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
             "                WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
             "                  AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
             "                  AND EC.CODIGO_ENTIDADE = " + Inteiro(Campo("CODIGO_ENTIDADE_CLIENTE")) + ")\n";
  }
  const db::Value escolhido = Pesquisa(GetApplication(), sql, 1, 2, 3);
  if (escolhido.IsNull()) return;
  Atribui("CODIGO_ENTIDADE_REPRESENTANTE", escolhido);
  // Writing the field from code does not stand for leaving the box, so the exit is called by hand
  // to fill the representative's code, name and order form.
  DBEdit1Exit(DBEdit1);
  // A client typed earlier may not belong to the representative just chosen, so the client's exit
  // checks the pair again. It has to run after the representative's exit, which supplies the
  // CODIGO_REPRESENTANTE that the check compares.
  if (vFiltro_digitacao_pedido != "R" || temCliente) DBEdit4Exit(DBEdit4);
}

// Takes a typed representative in three steps: check that the user may use it under the current
// filter, translate the entity code into the representative's own code and its dependent columns,
// then set Agente_OK and try to open the items. A refusal in the first step aborts before any
// column is filled.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  const db::Value entidade = Campo("CODIGO_ENTIDADE_REPRESENTANTE");
  // The permission check is skipped for an untouched header and while the form is being left
  // (`sair`), so looking through an old order or closing the window raises no refusal.
  if (!entidade.IsNull() && Numero(entidade) != 0 && HeaderAlterado() && !sair) {
    if (vFiltro_digitacao_pedido == "R") {
      const bool todas = VePedidosDeTodasRegioes();
      const bool comRegiao = Numero(Campo("SEQUENCIAL_REGIAO_VENDA")) != 0;
      // Two of the parameters act as switches inside the WHERE: TODAS = 1 lifts the condition on
      // the user, REGIAO = 0 the one on the region. With TODAS = 0 and REGIAO = 7, the
      // representative must serve region 7 and the user must be listed in it. The joins stay in
      // force in all cases, so a representative without a region counts 0.
      const db::Value n = Escalar(
          "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_FIN.REPRESENTANTE R\n"
          "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
          "  JOIN TALVO_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
          "  JOIN TALVO_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\n"
          " WHERE E.CODIGO_ENTIDADE = :ENTIDADE\n"
          "   AND (:TODAS = 1 OR RU.USUARIO = USER)\n"
          "   AND (:REGIAO = 0 OR RU.SEQUENCIAL_REGIAO_VENDA = :REGIAO)",
          {{"ENTIDADE", entidade}, {"TODAS", db::Value(int64_t{todas ? 1 : 0})},
           {"REGIAO", db::Value(Numero(Campo("SEQUENCIAL_REGIAO_VENDA")))}});
      if (Numero(n) == 0) {
        const std::string texto =
            !comRegiao ? "Este representante não está relacionado com pelo menos uma região de venda ou \rnão há "
                         "permissões nas regiões de venda para o usuário ! "
            : todas    ? "Este representante não está relacionado com a região de venda ou \rnão há permissões na "
                         "região de venda para o usuário ! "
                       : "Este representante não está relacionado com pelo a região de venda ou \rnão há permissões "
                         "nas região de venda para o usuário ! ";
        // The focus returns to the box only when the order has a region. Without one the refusal
        // leaves the focus alone.
        Recusa(texto, ui::mtWarning, comRegiao ? DBEdit1 : nullptr);
      }
    } else if (vFiltro_digitacao_pedido == "E") {
      const std::string equipe = Apara(Texto(Campo("CODIGO_EQUIPE_VENDA")));
      // Asks whether the representative belongs to a team of the database user. A blank or "0"
      // team is bound as null, which turns the team condition off, so any of the user's teams will
      // do. The typed team is compared as text through TO_CHAR.
      const db::Value n = Escalar(
          "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_FIN.REPRESENTANTE R\n"
          "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
          " WHERE E.CODIGO_ENTIDADE = :ENTIDADE\n"
          "   AND EXISTS (SELECT 1 FROM TALVO_VEN.EQUIPE_VENDA_MEMBRO M\n"
          "                 JOIN TALVO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
          "                 JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
          "                WHERE M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND U.USERNAME = USER\n"
          "                  AND (:EQUIPE IS NULL OR TO_CHAR(EV.CODIGO_EQUIPE_VENDA) = :EQUIPE))",
          {{"ENTIDADE", entidade},
           {"EQUIPE", equipe.empty() || equipe == "0" ? db::Value() : db::Value(equipe)}});
      if (Numero(n) == 0)
        Recusa("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
               ui::mtWarning, vRepresentanteDigitando ? nullptr : DBEdit1);
    }
  }
  // Stays null when the box is blank or 0, or when the code finds no entity; Agente_OK is derived
  // from that further down.
  db::Value idEntidade;
  if (!entidade.IsNull() && Numero(entidade) != 0) {
    idEntidade = BuscaCampo("TALVO_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", entidade);
    const db::Value codigo = BuscaCampo("TALVO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", idEntidade);
    // Outside an edit the lookup serves only to settle Agente_OK; the row's columns are left
    // untouched.
    if (Editando()) {
      MainTable->FieldByName("CODIGO_REPRESENTANTE").SetValue(codigo);
      // The name the order list shows: the representative's trade name, else its entity's.
      const db::Value nome = BuscaCampo("TALVO_FIN.REPRESENTANTE", "NOME_FANTASIA", "CODIGO_REPRESENTANTE", codigo);
      MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE")
          .SetValue(!nome.IsNull() ? nome : BuscaCampo("TALVO_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", idEntidade));
      MainTable->FieldByName("FORMA_PEDIDO")
          .SetValue(BuscaCampo("TALVO_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE", codigo));
      // Under filter "E" a blank team is proposed from the representative. A team the clerk
      // already typed is kept, and the team's own exit is run because the value came from code.
      if (vFiltro_digitacao_pedido == "E" && Apara(Texto(Campo("CODIGO_EQUIPE_VENDA"))).empty()) {
        const std::string equipe = buscarEquipeVendaAgente(Numero(codigo));
        if (!equipe.empty()) {
          MainTable->FieldByName("CODIGO_EQUIPE_VENDA").SetAsString(equipe);
          dbEquipeVendaExit(dbEquipeVenda);
        }
      }
    }
  } else if (Editando()) {
    // A blank code takes the columns derived from it along, so the order does not keep the
    // previous representative's code, name or order form.
    for (const char* c : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
      MainTable->FieldByName(c).Clear();
  }
  Visualiza_Descontos();
  Agente_OK = !idEntidade.IsNull();
  // The inactive entity is refused ahead of the last step, because the abort then keeps this exit
  // from opening the item entry.
  if (Agente_OK && EntidadeAtiva(Numero(idEntidade)) == 0)
    Recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError);
  AplicaRegraCabecalhoCompleto();
}

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(ui::Component*) {
  Foca(dbEquipeVenda);
  // Lists just the teams the database user is a member of, sorted by description. The choice goes
  // through the team's exit like a typed code.
  const db::Value escolhido = Pesquisa(GetApplication(),
      "SELECT /*PRG#270*/ DISTINCT E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Descrição\"\n"
      "  FROM TALVO_VEN.EQUIPE_VENDA E\n"
      "  JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER\n"
      " ORDER BY 2",
      1, 2, 1);
  if (escolhido.IsNull()) return;
  Atribui("CODIGO_EQUIPE_VENDA", escolhido);
  dbEquipeVendaExit(dbEquipeVenda);
}

// --- section --------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen() {
  // Runs after each opening of Q_Cliente, so after both CarregaDadosCliente and AssumeCliente
  // reopen it. The section panel follows the client: shown when the client has at least one
  // section, hidden otherwise, and the header rows are laid out again because the panel takes up a
  // row.
  if (Editando()) {
    const bool secoes = !Q_Cliente.IsEmpty() && Numero(Q_Cliente.FieldByName("TEM_SECAO").Value()) > 0;
    Panel_Secao->SetVisible(secoes);
    AjustaPaineisCabecalho();
    // The table box is locked for new orders alone; an existing order keeps the state the box
    // already had. AssumeCliente also sets the box when the client has no section.
    if (MainTable->State() == db::DataSetState::Insert) {
      // The section fixes the price table.
      Habilita(DBEdit5, !secoes);
      B_TabelaPreco->SetEnabled(!secoes);
    }
  }
  // Refreshed even when the row is not being edited, and set to 0 for an unknown client so that
  // the previous client's requirement does not linger.
  vExigeInfPedidoCompraXML =
      Q_Cliente.IsEmpty() ? 0 : static_cast<int>(Numero(Q_Cliente.FieldByName("EXIGE_INF_PEDIDO_COMPRA_XML").Value()));
}

void TF_DigitacaoPedidoDetalhe::b_secaoClick(ui::Component*) {
  Foca(DBEdit9);
  // Only sections linked to the order's client are listed. The description comes first in the
  // statement, so the code is column 2.
  const db::Value escolhido = Pesquisa(GetApplication(),
      "SELECT /*PRG#270*/ S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\"\n"
      "  FROM TALVO_VEN.SECAO_COMERCIAL S\n"
      " WHERE EXISTS (SELECT 1 FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE SC\n"
      "                WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL AND SC.CODIGO_CLIENTE = " +
          Inteiro(Campo("CODIGO_CLIENTE")) + ")",
      2, 1, 3);
  if (escolhido.IsNull()) return;
  Atribui("ID_SECAO_COMERCIAL", escolhido);
  DBEdit9Exit(DBEdit9);
}

void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(ui::Component*) {
  // Nothing happens for a blank section or an unchanged header: re-reading the section of an old
  // order could replace its price table by the one the section has today.
  if (Campo("ID_SECAO_COMERCIAL").IsNull() || !HeaderAlterado()) return;
  auto q = Consulta(
      "SELECT /*PRG#270*/ S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA, T.SEQUENCIAL_TABELA_PRECO,\n"
      "  T.TIPO_PRECO, T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA\n"
      "  FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE SC\n"
      "  JOIN TALVO_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL\n"
      "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO\n"
      " WHERE SC.CODIGO_CLIENTE = :CLIENTE AND SC.ID_SECAO_COMERCIAL = :SECAO",
      {{"CLIENTE", Campo("CODIGO_CLIENTE")}, {"SECAO", Campo("ID_SECAO_COMERCIAL")}});
  if (q->IsEmpty()) return;
  // The section brings its price table along. The table's key, type and quantity settings are
  // copied with the number, because later steps read them from the order and not from the table.
  Atribui("DESCRICAO_SECAO_COMERCIAL", q->FieldByName("DESCRICAO").Value());
  Atribui("NUMERO_TABELA", q->FieldByName("NUMERO_TABELA").Value());
  Atribui("DESCRICAO_TABELA_PRECO", q->FieldByName("DESCRICAO_TABELA").Value());
  for (const char* c : {"SEQUENCIAL_TABELA_PRECO", "TIPO_PRECO", "TIPO_QTDE_NEGOCIADA", "VARIACAO_UNIDADE_VENDIDA"})
    Atribui(c, q->FieldByName(c).Value());
  // One exit satisfies two parts, since the clerk has no table to choose when the section fixes
  // it.
  Secao_OK = TabelaPreco_OK = true;
  AplicaRegraCabecalhoCompleto();
}

// --- client --------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_ClienteClick(ui::Component*) {
  Foca(DBEdit4);
  const std::string colunas =
      "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\",\n"
      "  E.CPF_CNPJ \"CNPJ\"\n"
      "  FROM TALVO_FIN.CLIENTE C\n"
      "  JOIN TALVO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
      "  JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
      " WHERE CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n";
  // Decides how far the list is narrowed. With filter "R" and a representative typed, it offers
  // that representative's clients inside the order's region, or inside all the representative's
  // regions when the order has none. In the other cases the region plays no part, and without a
  // representative code all currently linked clients are listed.
  const bool semRepresentante = Campo("CODIGO_ENTIDADE_REPRESENTANTE").IsNull();
  std::string sql = colunas;
  bool porRegiao = false;
  if (vFiltro_digitacao_pedido != "R" || semRepresentante) {
    if (!Campo("CODIGO_REPRESENTANTE").IsNull())
      sql += "   AND CR.CODIGO_REPRESENTANTE = " + Inteiro(Campo("CODIGO_REPRESENTANTE")) + "\n";
  } else {
    porRegiao = true;
    sql += "   AND CR.CODIGO_REPRESENTANTE = " + Inteiro(Campo("CODIGO_REPRESENTANTE")) + "\n";
    if (Numero(Campo("SEQUENCIAL_REGIAO_VENDA")) != 0) {
      sql += "   AND C.SEQUENCIAL_REGIAO_VENDA IN (" + Inteiro(Campo("SEQUENCIAL_REGIAO_VENDA")) + ")\n";
    } else {
      // The regions must be in the auxiliary table before the search window opens, since the
      // statement text reads them from there under key 2.
      PreparaRegioesRepresentante();
      sql += "   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2)\n";
    }
  }
  sql += " ORDER BY 2";
  const db::Value escolhido = Pesquisa(GetApplication(), sql, 1, 2, 3);
  if (escolhido.IsNull()) return;
  Atribui("CODIGO_ENTIDADE_CLIENTE", escolhido);
  // CarregaDadosCliente returns true after it has already run the client's exit, so the exit is
  // called here just for a false result. Calling it in both cases would take the client over
  // twice. With the region list a representative is already typed, so there is none to find and
  // the exit runs directly.
  if (porRegiao)
    DBEdit4Exit(DBEdit4);
  else if (!CarregaDadosCliente())
    DBEdit4Exit(DBEdit4);
}

// Writes the representative's regions to TALVO.CLAUSULA_IN under key 2, for statements that select
// from it. The key is emptied first, so nothing of the previous representative remains. It has to
// be called again before each use, because both the client search and ClienteDoRepresentante share
// that key.
void TF_DigitacaoPedidoDetalhe::PreparaRegioesRepresentante() {
  LimpaClausulaIn(2);
  auto q = Consulta(
      "SELECT /*PRG#270*/ SEQUENCIAL_REGIAO_VENDA FROM TALVO_FIN.REGIAO_REPRESENTANTE\n"
      " WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE",
      {{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")}});
  // A representative without regions leaves a single 0 in the list, which then matches only
  // clients whose region is 0.
  if (q->IsEmpty()) InsereClausulaIn(2, TVariant::Float(0));
  for (; !q->Eof(); q->Next()) InsereClausulaIn(2, TVariant::Float(Numero(q->Fields(0).Value())));
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(ui::Component*) {
  // Remembers the client as the box is entered. DBEdit4Exit compares it with the code found on
  // leaving to tell a changed client from one merely passed through.
  vcodClienteAntigo = Numero(Campo("CODIGO_ENTIDADE_CLIENTE"));
}

// Starts from the client when no representative is typed yet. It fills the client and its region,
// then looks for the representatives who serve the client in that region. It returns true when
// there was exactly one and both exits have run; the caller must then do nothing more. False means
// that the input was not taken up or that the clerk still has to choose.
bool TF_DigitacaoPedidoDetalhe::CarregaDadosCliente() {
  if (Apara(Texto(Campo("CODIGO_ENTIDADE_CLIENTE"))).empty() || !HeaderAlterado() || sair) return false;
  // The query is closed before its parameters change, so that Open reads the new client and fires
  // Q_ClienteAfterOpen, which adjusts the section panel.
  Q_Cliente.Close();
  Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(Campo("CODIGO_ENTIDADE_CLIENTE"));
  Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
  Q_Cliente.Open();
  const bool temCliente = !Q_Cliente.IsEmpty();
  Atribui("CODIGO_CLIENTE", temCliente ? Q_Cliente.FieldByName("CODIGO_CLIENTE").Value() : db::Value(0.0));
  Atribui("NOME_CLIENTE", temCliente ? Q_Cliente.FieldByName("NOME").Value() : db::Value());
  v_UF_Cliente = temCliente ? Texto(Q_Cliente.FieldByName("UF").Value()) : std::string();
  const db::Value regiao =
      BuscaCampo("TALVO_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", Campo("CODIGO_CLIENTE"));
  // The region is needed by the representative search below and by the order itself, so a client
  // without one ends the event here.
  if (regiao.IsNull())
    Recusa(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
           "região \r na tela de seleção de pedidos.",
           ui::mtInformation);
  Atribui("SEQUENCIAL_REGIAO_VENDA", regiao);
  Atribui("REGIAO_VENDA", BuscaCampo("TALVO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", regiao));
  // Looks for current links between client and representative where the representative also serves
  // the client's region and at least one user is assigned to that region. DISTINCT matters: the
  // row count decides what follows, and a representative linked twice must still count once.
  auto q = Consulta(
      "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR\n"
      "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
      "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
      "  JOIN TALVO_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
      " WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
      "   AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = :REGIAO)",
      {{"CLIENTE", Campo("CODIGO_CLIENTE")}, {"REGIAO", regiao}});
  if (q->IsEmpty()) Recusa("Não existe Representante relacionado com este cliente!", ui::mtWarning, DBEdit4);
  // With several representatives the client's data stays on the order and the choice is left to
  // the clerk. Zero was refused just above, so this means two or more.
  if (q->RecordCount() != 1) return false;
  // The client's only representative in its region takes the order.
  Atribui("CODIGO_ENTIDADE_REPRESENTANTE", q->Fields(0).Value());
  // The representative's exit goes first, since it fills the code against which the client's exit
  // checks the link. That second exit does not come back into this method: it calls it only while
  // the representative is null, and the code was written just above.
  DBEdit1Exit(DBEdit1);
  DBEdit4Exit(DBEdit4);
  return true;
}

// Tells whether the typed client has a current link to the order's representative. Under filter
// "R" the client's region must fit as well: the order's region when `porRegiaoDoPedido` is set,
// otherwise any region of the representative, which are loaded into the auxiliary table just
// before the count.
bool TF_DigitacaoPedidoDetalhe::ClienteDoRepresentante(bool porRegiaoDoPedido) {
  std::string sql =
      "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR\n"
      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
      "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
      " WHERE CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND E.CODIGO_ENTIDADE = :ENTIDADE_CLIENTE\n"
      "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n";
  db::Params params{{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")},
                    {"ENTIDADE_CLIENTE", Campo("CODIGO_ENTIDADE_CLIENTE")}};
  if (vFiltro_digitacao_pedido == "R") {
    if (porRegiaoDoPedido) {
      sql += "   AND C.SEQUENCIAL_REGIAO_VENDA IN (:REGIAO)";
      params.push_back({"REGIAO", db::Value(Numero(Campo("SEQUENCIAL_REGIAO_VENDA")))});
    } else {
      PreparaRegioesRepresentante();
      sql += "   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2)";
    }
  }
  return Numero(Escalar(sql, params)) > 0;
}

// Takes a typed client in a fixed order: find the representative if there is none, check the link
// between both, take the client's data and proposals through AssumeCliente, then refresh freight
// and credit. A blank box clears the client taken earlier and ends there.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  // The client taken over earlier goes with its code, so no name is shown beside another code.
  const auto semCliente = [this] {
    if (Editando()) {
      MainTable->FieldByName("CODIGO_CLIENTE").Clear();
      MainTable->FieldByName("NOME_CLIENTE").Clear();
    }
    v_UF_Cliente.clear();
  };
  if (Apara(Texto(Campo("CODIGO_ENTIDADE_CLIENTE"))).empty()) {
    semCliente();
    return;
  }
  // A true result means a nested call of this same exit has completed the work with the
  // representative just found, so this outer call stops.
  if (Campo("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() && HeaderAlterado() && CarregaDadosCliente()) return;
  vcodClienteNovo = Numero(Campo("CODIGO_ENTIDADE_CLIENTE"));
  // The order's own region holds only while the client is the one found on entering the box. With
  // region 7 on the order, entering with client 150 and leaving with 150 gives true; leaving with
  // 200 gives false, and the new client's region is used instead.
  const bool regiaoDoPedido = Numero(Campo("SEQUENCIAL_REGIAO_VENDA")) != 0 && vcodClienteAntigo == vcodClienteNovo;
  if (!Campo("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() && HeaderAlterado()) {
    if (!ClienteDoRepresentante(regiaoDoPedido)) {
      // The client is cleared before the refusal because Recusa does not return. Under filter "R"
      // the typed code is cleared too; under the others it stays in the box for the clerk to
      // correct.
      semCliente();
      if (vFiltro_digitacao_pedido != "R")
        Recusa("Este Cliente não é deste Representante!", ui::mtWarning, DBEdit4);
      MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Clear();
      Recusa("Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!",
             ui::mtWarning, DBEdit4);
    }
  }
  if (HeaderAlterado() && !sair) AssumeCliente(regiaoDoPedido);
  Visualiza_Descontos();
  // A changed client makes the last credit update stale and needs its own freight default. For the
  // same client both are left as they are, so a freight choice already made on the order survives.
  if (vcodClienteAntigo != vcodClienteNovo) {
    vExecutouAtualizacaoLimiteCredCliente = false;
    BuscaModalidadeFretePadrao();
  }
  atualizarCreditoCliente();
  if (Cliente_OK) {
    // Checked last, after the client's data is on the order, so the refusal appears with the
    // client's name already filled in.
    const db::Value id = BuscaCampo("TALVO_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", Campo("CODIGO_CLIENTE"));
    if (EntidadeAtiva(Numero(id)) == 0)
      Recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
             ui::mtError);
  }
}

// Fills what the client implies, each step building on those before it: region, category, price
// table, payment condition and payment kind. The condition depends on the table and the kind on
// the condition, so the steps cannot be swapped. A part with one possible value is taken and its
// box locked; with several, at most a proposal is written.
void TF_DigitacaoPedidoDetalhe::AssumeCliente(bool regiaoDoPedido) {
  // The old kind goes first, because the steps below look for a kind that fits the new client and
  // condition.
  Atribui("ID_ESPECIE_COBRANCA", db::Value());
  Q_Cliente.Close();
  Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(Campo("CODIGO_ENTIDADE_CLIENTE"));
  Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
  Q_Cliente.Open();
  const bool temCliente = !Q_Cliente.IsEmpty();
  Atribui("CODIGO_CLIENTE", temCliente ? Q_Cliente.FieldByName("CODIGO_CLIENTE").Value() : db::Value(0.0));
  Atribui("NOME_CLIENTE", temCliente ? Q_Cliente.FieldByName("NOME").Value() : db::Value());
  v_UF_Cliente = temCliente ? Texto(Q_Cliente.FieldByName("UF").Value()) : std::string();
  // The export tab shows only for a client whose state is "EX"; an unknown client leaves
  // v_UF_Cliente empty and so hides it.
  Tab_Exp->SetTabVisible(v_UF_Cliente == "EX");
  if (temCliente) {
    exibirCreditoRede();
    Label20->SetCaption(Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D" ? "Limite p/ Dia"
                                                                                        : "Limite p/ Pedido");
  }
  Visualiza_Descontos();
  Cliente_OK = true;
  CarregaLocalEntrega();

  // Sales region: the client's, unless the order keeps its own for the same client.
  if (!regiaoDoPedido) {
    const db::Value regiao =
        BuscaCampo("TALVO_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", Campo("CODIGO_CLIENTE"));
    // A client without a region stops the event here, so the steps below do not run for it.
    if (regiao.IsNull())
      Recusa(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe "
             "uma região \r na tela de seleção de pedidos.",
             ui::mtInformation);
    Atribui("SEQUENCIAL_REGIAO_VENDA", regiao);
    Atribui("REGIAO_VENDA", BuscaCampo("TALVO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", regiao));
  }

  // Category.
  if (Numero(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")) == 0 || HeaderAlterado()) {
    auto q = Consulta(SqlCategorias(vFiltroCategoriaVenda, ""),
                      {{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")}, {"CLIENTE", Campo("CODIGO_CLIENTE")}});
    // Distinct codes are counted because the joined variants return a category once for each side
    // it is linked to: one category linked to both gives two rows but a single code, and is still
    // proposed.
    std::set<double> distintas;
    for (q->First(); !q->Eof(); q->Next()) distintas.insert(Numero(q->Fields(0).Value()));
    q->First();
    const bool semCategoria = Numero(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")) == 0;
    // The first row is enough to find a default, since the statement sorts default links first
    // within its leading half. With several categories and no default on that first row, nothing
    // is proposed. An existing order that already has a category keeps it.
    if (!q->IsEmpty() && (distintas.size() == 1 || Numero(q->Fields(2).Value()) == 1) &&
        (MainTable->State() == db::DataSetState::Insert || semCategoria)) {
      Atribui("SEQUENCIAL_CATEGORIA_PEDIDO", q->Fields(0).Value());
      Atribui("DESCRICAO_CATEGORIA", q->Fields(1).Value());
      // The exit validates the proposal like a typed code and sets up the tabs and the return
      // invoice panel that belong to the category.
      DBEdit3Exit(DBEdit3);
    }
    Categoria_OK = Numero(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")) != 0;
  }

  // Price table: a client with sections takes it from the section.
  const bool secoes = temCliente && Numero(Q_Cliente.FieldByName("TEM_SECAO").Value()) > 0;
  if (!secoes) {
    Secao_OK = true;
    if (Campo("NUMERO_TABELA").IsNull() || HeaderAlterado()) {
      const bool descentralizada = Numero(Parametro("TABELA_PRECO_DESCENTRALIZADA")) == 1;
      // The company condition and its parameter go together: the text gets the clause and the list
      // gets EMPRESA when tables are kept per company, and neither otherwise.
      const std::string empresa = descentralizada ? " AND T.CODIGO_EMPRESA = :EMPRESA" : "";
      auto tabelas = Consulta(
          "SELECT /*PRG#270*/ T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA,\n"
          "  T.SEQUENCIAL_TABELA_PRECO, T.TIPO_PRECO\n"
          "  FROM TALVO_FIN.CLIENTE_TABELA_PRECO C\n"
          "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
          " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1" +
              empresa + " ORDER BY NVL(C.PADRAO,0) DESC ",
          descentralizada ? db::Params{{"CLIENTE", Campo("CODIGO_CLIENTE")}, {"EMPRESA", Campo("CODIGO_EMPRESA")}}
                          : db::Params{{"CLIENTE", Campo("CODIGO_CLIENTE")}});
      // Shared by the client's and the representative's tables, so that both set the same columns,
      // the flag and the list's quantity marks.
      auto escreve = [&](db::Query& t) {
        Atribui("NUMERO_TABELA", t.FieldByName("NUMERO_TABELA").Value());
        Atribui("DESCRICAO_TABELA_PRECO", t.FieldByName("DESCRICAO").Value());
        for (const char* c : {"SEQUENCIAL_TABELA_PRECO", "TIPO_PRECO", "TIPO_QTDE_NEGOCIADA", "VARIACAO_UNIDADE_VENDIDA"})
          Atribui(c, t.FieldByName(c).Value());
        TabelaPreco_OK = true;
        AplicaMarcasTabela(Texto(t.FieldByName("TIPO_QTDE_NEGOCIADA").Value()),
                           Numero(t.FieldByName("VARIACAO_UNIDADE_VENDIDA").Value()));
      };
      // The client's default table sorts first and is the one written. With two or more the box
      // stays open to change it; with one there is nothing to choose and it is locked.
      if (!tabelas->IsEmpty()) {
        escreve(*tabelas);
        const bool varias = tabelas->RecordCount() >= 2;
        Habilita(DBEdit5, varias);
        B_TabelaPreco->SetEnabled(varias);
      } else {
        Habilita(DBEdit5, true);
        B_TabelaPreco->SetEnabled(true);
      }
      // The representative's tables are a fallback for an order that still has no table. A single
      // one is taken and locked. With several none is written, and the clerk chooses in the box
      // opened above.
      if (Campo("NUMERO_TABELA").IsNull()) {
        auto doAgente = Consulta(
            "SELECT /*PRG#270*/ T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA,\n"
            "  T.SEQUENCIAL_TABELA_PRECO, T.TIPO_PRECO, COUNT(1) OVER () QTDE_TABELA\n"
            "  FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE R\n"
            "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO\n"
            " WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1" +
                empresa,
            descentralizada
                ? db::Params{{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")}, {"EMPRESA", Campo("CODIGO_EMPRESA")}}
                : db::Params{{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")}});
        if (doAgente->IsEmpty()) {
          Habilita(DBEdit5, true);
          B_TabelaPreco->SetEnabled(true);
        } else if (Numero(doAgente->FieldByName("QTDE_TABELA").Value()) == 1) {
          escreve(*doAgente);
          Habilita(DBEdit5, false);
          B_TabelaPreco->SetEnabled(false);
        }
      }
    }
  }

  // Payment condition: the one the client's situation allows for the table.
  if (Campo("CODIGO_CONDICAO_PAGAMENTO").IsNull() || HeaderAlterado()) {
    // The shared condition kCondicaoDaTabela expects the payment condition under the alias P and a
    // :NUMERO_TABELA parameter, so a change to the alias here has to be made there and in the
    // other two statements that use it. The text is built once and extended below for the main
    // condition.
    const std::string base =
        "SELECT /*PRG#270*/ DISTINCT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO, P.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "  NVL(S.PRINCIPAL, 0) PRINCIPAL\n"
        "  FROM TALVO_FIN.CONDICAO_SITUACAO S\n"
        "  JOIN TALVO_VEN.CONDICAO_PAGAMENTO P ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  JOIN TALVO_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE\n"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE\n   AND " +
        std::string(kCondicaoDaTabela);
    const db::Params params{{"CLIENTE", Campo("CODIGO_CLIENTE")}, {"NUMERO_TABELA", Campo("NUMERO_TABELA")}};
    auto condicoes = Consulta(base + "\n ORDER BY 3", params);
    auto escreve = [&](db::Query& c) {
      Atribui("CODIGO_CONDICAO_PAGAMENTO", c.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value());
      Atribui("DESCRICAO_CONDICAO_PAGAMENTO", c.FieldByName("DESCRICAO").Value());
      Atribui("SEQUENCIAL_CONDICAO_PAGAMENTO", c.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
    };
    // A single condition leaves no choice, so it is final and its flag is set at once. With
    // several, the flag is left alone and DBEdit6Exit sets it when the clerk confirms.
    if (condicoes->RecordCount() == 1) {
      escreve(*condicoes);
      Habilita(DBEdit6, false);
      B_CondicaoPagamento->SetEnabled(false);
      CondicaoPagamento_OK = true;
    } else {
      auto principal = Consulta(base + "\n   AND S.PRINCIPAL = 1\n ORDER BY 3", params);
      // The main condition is proposed; the clerk still confirms it.
      if (!principal->IsEmpty()) escreve(*principal);
      Habilita(DBEdit6, true);
      B_CondicaoPagamento->SetEnabled(true);
    }
  }

  // Payment kind.
  const bool busca = Numero(Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0;
  if (Editando()) {
    auto doCliente = Consulta(
        "SELECT ID_ESPECIE_COBRANCA FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
        {{"CLIENTE", Campo("CODIGO_CLIENTE")}});
    // One kind registered for the client is written and taken through its exit, which refuses it
    // when the payment condition does not allow it. The box is made read-only after that, so the
    // refusal comes before the lock.
    if (doCliente->RecordCount() == 1) {
      Atribui("ID_ESPECIE_COBRANCA", doCliente->Fields(0).Value());
      DBEdit11Exit(DBEdit11);
      DBEdit11->SetReadOnly(true);
      B_EspeciePagamento->SetEnabled(false);
    } else if (doCliente->IsEmpty() && busca) {
      const double especie =
          buscaEspecieCobrancaPadrao(Numero(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")), Numero(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")),
                                     Numero(Campo("CODIGO_CLIENTE")), Numero(Campo("CODIGO_EMPRESA")));
      Atribui("ID_ESPECIE_COBRANCA", db::Value(especie));
      EscreveEspecie(db::Value(especie));
      DBEdit11->SetReadOnly(true);
      B_EspeciePagamento->SetEnabled(false);
    } else if (doCliente->IsEmpty()) {
      // With the search off, the representative's kind is used when there is exactly one. With
      // more, the box stays as it was for the clerk.
      auto doAgente = Consulta(
          "SELECT ID_ESPECIE_COBRANCA FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE",
          {{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")}});
      if (doAgente->RecordCount() == 1) {
        Atribui("ID_ESPECIE_COBRANCA", doAgente->Fields(0).Value());
        DBEdit11Exit(DBEdit11);
        DBEdit11->SetReadOnly(true);
        B_EspeciePagamento->SetEnabled(false);
      }
    }
  }
  if (Campo("ID_ESPECIE_COBRANCA").IsNull() || HeaderAlterado()) {
    // A second look, now at the client's kinds that the payment condition allows. The default
    // sorts first, which the branches below rely on when they read just the first row.
    auto especies = Consulta(
        "SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, NVL(EC.PADRAO, 0) PADRAO\n"
        "  FROM TALVO_FIN.ESPECIE_COBRANCA E\n"
        "  JOIN TALVO_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
        " WHERE EC.CODIGO_CLIENTE = :CLIENTE\n"
        "   AND TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,\n"
        "         :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1\n"
        " ORDER BY NVL(EC.PADRAO,0) DESC, E.ID_ESPECIE_COBRANCA",
        {{"CLIENTE", Campo("CODIGO_CLIENTE")},
         {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
    std::set<double> distintas;
    int padroes = 0;
    for (especies->First(); !especies->Eof(); especies->Next()) {
      distintas.insert(Numero(especies->Fields(0).Value()));
      padroes += static_cast<int>(Numero(especies->Fields(1).Value()));
    }
    especies->First();
    // Both counts outlive this method. A nonzero especie_pagamento_cliente makes the lookup and
    // the exit of the kind work with the client's own list; zero makes them use the
    // representative's.
    especie_pagamento_cliente = static_cast<int>(distintas.size());
    especie_pagamento_cliente_padrao = padroes;
    // Take kinds 3, 5 and 9 with 5 as default: the rows arrive as 5, 3, 9, with three distinct
    // codes and one default, so 5 is proposed and the box stays open unless the automatic search
    // is on. A lone kind is final and sets the flag. Several without a single default fall to the
    // representative's kind, if there is exactly one.
    if (distintas.size() == 1) {
      EscreveEspecie(especies->Fields(0).Value());
      Habilita(DBEdit11, false);
      B_EspeciePagamento->SetEnabled(false);
      EspeciePagamento_OK = true;
    } else if (padroes == 1) {
      EscreveEspecie(especies->Fields(0).Value());
      Habilita(DBEdit11, !busca);
      B_EspeciePagamento->SetEnabled(!busca);
    } else if (distintas.size() > 1) {
      auto doAgente = Consulta(
          "SELECT /*PRG#270*/ DISTINCT ECR.ID_ESPECIE_COBRANCA FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
          " WHERE ECR.CODIGO_REPRESENTANTE = :REPRESENTANTE",
          {{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")}});
      if (doAgente->RecordCount() == 1) EscreveEspecie(doAgente->Fields(0).Value());
    }
  }

  // A postal gap aborts here, ahead of the step that opens the item entry, so the items are not
  // opened from this exit for a client whose address is incomplete.
  VerificaDadosPostais();
  MostraSituacaoPagamento();
  ajustarPainelSituacaoCliente();
  // On a new order either all parts hold and the items open, or the clerk is sent to the first
  // gap. Without a valid representative neither happens.
  if (MainTable->State() == db::DataSetState::Insert && Agente_OK) {
    if (Cliente_OK && Secao_OK && Categoria_OK && TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK &&
        NotaDevolucao_Ok && DataEntrega_OK && QuantidadePrevista_OK)
      AplicaRegraCabecalhoCompleto();
    else
      FocaPrimeiraParteFaltante();
  }
  configurarQuantidadeMix();
}

// Writes a kind together with its description, type and minimum instalment, so that these four
// columns always describe the same kind. It does not ask whether the kind is allowed; callers
// settle that. An unknown kind gets an empty description and type.
void TF_DigitacaoPedidoDetalhe::EscreveEspecie(const db::Value& especie) {
  auto q = Consulta(
      "SELECT /*PRG#270*/ DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA FROM TALVO_FIN.ESPECIE_COBRANCA\n"
      " WHERE ID_ESPECIE_COBRANCA = :ESPECIE",
      {{"ESPECIE", especie}});
  Atribui("ID_ESPECIE_COBRANCA", especie);
  Atribui("DESCRICAO_ESPECIE_COBRANCA", q->IsEmpty() ? db::Value() : q->FieldByName("DESCRICAO").Value());
  Atribui("TIPO_ESPECIE_COBRANCA", q->IsEmpty() ? db::Value() : q->FieldByName("TIPO").Value());
  // The minimum applies only when the kind is marked to check it. Without the mark, or without a
  // row, the text says there is none instead of showing an amount that would not be enforced.
  const bool valida = !q->IsEmpty() && Texto(q->FieldByName("VALIDA_MINIMO_PARCELAS").Value()) == "1";
  Atribui("DESCR_VALOR_MIN_PARCELA",
          db::Value(valida ? db::FormatFloat(",0.00", Numero(q->FieldByName("VALOR_MINIMO_PARCELA").Value()))
                           : std::string("Não há")));
}

void TF_DigitacaoPedidoDetalhe::VerificaDadosPostais() {
  if (Campo("CODIGO_CLIENTE").IsNull()) return;
  // Checks one address in the order in which the data depends on itself: postal code, its city,
  // the city's municipal code. The first gap is refused with a message naming the record to
  // correct. The second address is examined only when the first one passes, since a refusal ends
  // the event.
  auto verifica = [&](const std::string& sql, const char* semCep, const char* semCidade) {
    auto q = Consulta(sql, {{"CODIGO", Campo("CODIGO_CLIENTE")}});
    if (q->IsEmpty()) return;
    // The outer joins can return more than one row when a postal code is registered more than
    // once; the last row is the one judged.
    q->Last();
    const std::string cep = Texto(q->FieldByName("CEP").Value());
    if (Apara(cep).empty()) Recusa(semCep, ui::mtWarning);
    // The city is null both when the postal code is not registered and when it is registered
    // without a city, because both joins are outer. The code is added to the message so it can be
    // looked up.
    if (q->FieldByName("ID_CIDADE").IsNull()) Recusa(std::string(semCidade) + "\rCEP: " + cep, ui::mtWarning);
    // The statement falls back from CODIGO_MUNICIPIO_IBGE to CODIGO_MUNICIPIO, so this refuses
    // only a city with neither.
    if (q->FieldByName("CODIGO_MUNICIPIO_IBGE").IsNull())
      Recusa("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
                 Texto(q->FieldByName("ID_CIDADE").Value()) + " - " + Texto(q->FieldByName("DESCRICAO").Value()),
             ui::mtWarning);
  };
  // The entity first, then the client's own address.
  verifica(
      "SELECT /*PRG#270*/ E.CEP, CI.ID_CIDADE, CI.DESCRICAO, NVL(CI.CODIGO_MUNICIPIO_IBGE, CI.CODIGO_MUNICIPIO)\n"
      "  CODIGO_MUNICIPIO_IBGE\n"
      "  FROM TALVO_VEN.ENTIDADE E\n"
      "  JOIN TALVO_FIN.CLIENTE CL ON CL.ID_ENTIDADE = E.ID_ENTIDADE\n"
      "  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = E.CEP\n"
      "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE\n"
      " WHERE CL.CODIGO_CLIENTE = :CODIGO",  // the client's own entity, whatever its entity code
      "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!",
      "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!");
  verifica(
      "SELECT /*PRG#270*/ CL.CEP, CI.ID_CIDADE, CI.DESCRICAO, NVL(CI.CODIGO_MUNICIPIO_IBGE, CI.CODIGO_MUNICIPIO)\n"
      "  CODIGO_MUNICIPIO_IBGE\n"
      "  FROM TALVO_FIN.CLIENTE CL\n"
      "  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = CL.CEP\n"
      "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE\n"
      " WHERE CL.CODIGO_CLIENTE = :CODIGO",
      "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!",
      "Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!");
}

void TF_DigitacaoPedidoDetalhe::AplicaMarcasTabela(const std::string& tipoQtde, double variacao) {
  // Translates the table's settings into the list's two marks, which exclude each other as the
  // type is "P" or "I". Type "P" with variation 1 turns on the quantity by product mix, "I" with 1
  // the quantity per item, and with variation 0 both are off. Both are rewritten on every call, so
  // nothing remains of the table chosen before.
  if (lista_) {
    lista_->vExibirQtdeNegociadaMixProduto = tipoQtde == "P" && variacao == 1;
    lista_->vQtdeNegociadaPorItem = tipoQtde == "I" && variacao == 1;
  }
  // The two grid columns follow the variation alone, for whichever type, and for any value above
  // 0. They are adjusted even when the detail has no list.
  for (const char* c : {"cxGridItensDBTVQUANTIDADE_ITEM_FATOR", "cxGridItensDBTVPRECO_MINIMO"})
    Find<ui::GridColumn>(c)->SetVisible(variacao > 0);
}

// Looks for a default kind in three places and stops at the first that gives one: the client's
// kinds allowed for the condition, with the default first; the kind of the latest order in
// situation 'F' for the same client, category and company; the company's parameter. 0 stands for
// nothing found between the steps, and the parameter's value is returned whatever it is.
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double condicao, double categoria, double cliente,
                                                             double empresa) {
  const db::Value doCliente = Escalar(
      "SELECT /*PRG#270*/ ID_ESPECIE_COBRANCA FROM (\n"
      "SELECT E.ID_ESPECIE_COBRANCA FROM TALVO_FIN.ESPECIE_COBRANCA E\n"
      "  JOIN TALVO_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
      " WHERE EC.CODIGO_CLIENTE = :CLIENTE\n"
      "   AND TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,\n"
      "         :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1\n"
      " ORDER BY NVL(EC.PADRAO, 0) DESC, E.ID_ESPECIE_COBRANCA LIMIT 1) X",
      {{"CLIENTE", db::Value(cliente)}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(condicao)}});
  double especie = Numero(doCliente);
  if (especie == 0) {
    // Several orders can share the latest creation date, and MAX then settles on the highest kind,
    // so the result does not depend on row order.
    especie = Numero(Escalar(
        "SELECT /*PRG#270*/ MAX(P.ID_ESPECIE_COBRANCA) FROM TALVO_VEN.PEDIDO P\n"
        " WHERE P.SITUACAO = 'F' AND P.CODIGO_CLIENTE = :CLIENTE AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA\n"
        "   AND P.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND P.DATA_CRIACAO = (SELECT MAX(Q.DATA_CRIACAO) FROM TALVO_VEN.PEDIDO Q\n"
        "                          WHERE Q.SITUACAO = 'F' AND Q.CODIGO_CLIENTE = :CLIENTE\n"
        "                            AND Q.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND Q.CODIGO_EMPRESA = :EMPRESA)",
        {{"CLIENTE", db::Value(cliente)}, {"CATEGORIA", db::Value(categoria)}, {"EMPRESA", db::Value(empresa)}}));
  }
  if (especie == 0) especie = Numero(Parametro("ID_ESPECIE_COBRANCA_PADRAO"));
  return especie;
}

// --- category, price table, payment condition and kind -----------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(ui::Component*) {
  Foca(DBEdit3);
  const std::string empresa = Inteiro(Campo("CODIGO_EMPRESA"));
  // The added condition keeps categories open to all companies and those that list the order's
  // company. Its outer parentheses are needed: without them the OR would escape the AND chain and
  // let in inactive categories and those of other representatives. It is passed as `onde`, so it
  // reaches both halves of a joined variant.
  std::string sql = SqlCategorias(
      vFiltroCategoriaVenda,
      "\n   AND ((CP.PERMISSAO_EMPRESA = 1) AND EXISTS (SELECT 1 FROM TALVO_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
      "          WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = " +
          empresa + ")\n     OR NVL(CP.PERMISSAO_EMPRESA, 0) = 0)");
  // The search window receives text without parameters, so the placeholders are replaced by whole
  // numbers. A missing code becomes 0, which keeps the statement valid.
  sql = Substitui(sql, ":REPRESENTANTE", Inteiro(Campo("CODIGO_REPRESENTANTE")));
  sql = Substitui(sql, ":CLIENTE", Inteiro(Campo("CODIGO_CLIENTE")));
  const db::Value escolhido = Pesquisa(GetApplication(), sql, 1, 2, 3);
  if (escolhido.IsNull()) return;
  Atribui("SEQUENCIAL_CATEGORIA_PEDIDO", escolhido);
  DBEdit3Exit(DBEdit3);
}

// Takes a typed category: fills the description, confirms that it is active and linked to the
// representative or client, and decides whether a return invoice is needed. A blank box clears the
// description and ends there.
void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  const db::Value categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO");
  if (Apara(Texto(categoria)).empty()) {
    if (Editando()) MainTable->FieldByName("DESCRICAO_CATEGORIA").Clear();
    return;
  }
  if (Numero(categoria) != 0 && HeaderAlterado()) {
    ConfiguraAbasCategoria();
    Atribui("DESCRICAO_CATEGORIA", BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                              categoria, "ativa = 1"));
    // The same statement as the proposal in AssumeCliente, narrowed to the typed code in each
    // half, so a typed category is accepted under the very rule by which categories are offered.
    auto q = Consulta(SqlCategorias(vFiltroCategoriaVenda, " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO"),
                      {{"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")},
                       {"CLIENTE", Campo("CODIGO_CLIENTE")},
                       {"PEDIDO", categoria}});
    Categoria_OK = !q->IsEmpty();
    atualizarCreditoCliente();
    // A category marked with FATURAMENTO_PRODUTO_FALTA needs a return invoice: the panel appears
    // and NotaDevolucao_Ok drops to false, which holds back the item entry. For any other category
    // an invoice typed earlier is removed along with the panel, and the part counts as done.
    if (q->IsEmpty() || Numero(q->FieldByName("FATURAMENTO_PRODUTO_FALTA").Value()) != 1) {
      if (!Campo("NOTA_DEVOLUCAO").IsNull()) Atribui("NOTA_DEVOLUCAO", db::Value());
      pnlNotaDevolucao->SetVisible(false);
      NotaDevolucao_Ok = true;
    } else {
      pnlNotaDevolucao->SetVisible(true);
      NotaDevolucao_Ok = false;
    }
    if (!Categoria_OK)
      Recusa("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está "
             "ativa!",
             ui::mtWarning, DBEdit3);
    // Closed and reopened for the new category, which fires Q_CategoriaAfterOpen and refreshes the
    // flags taken from it. It stands after the refusal, so those flags are not loaded from a
    // category that was turned down.
    Q_Categoria.Close();
    Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(categoria);
    Q_Categoria.Open();
    gbConsultaSefaz->SetVisible(ativaConsultaSEFAZ(Numero(categoria)));
    AplicaRegraCabecalhoCompleto();
  }
  // These run for an unchanged category as well. The layout comes after the visibility of the
  // taxpayer box has been settled above, because the panel height depends on it.
  ExibeNumeroReservado();
  AjustaPaineisCabecalho();
  if (Numero(Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 1 && HeaderAlterado()) {
    const double especie = buscaEspecieCobrancaPadrao(
        Numero(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")), NumeroDigitado(DBEdit3, "Categoria"),
        NumeroDigitado(DBEdit4, "Cliente"), Numero(Campo("CODIGO_EMPRESA")));
    Atribui("ID_ESPECIE_COBRANCA", db::Value(especie));
    Atribui("DESCRICAO_ESPECIE_COBRANCA",
            BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", db::Value(especie)));
    DBEdit11->SetReadOnly(true);
    B_EspeciePagamento->SetEnabled(false);
  }
}

// Builds the text for choosing a price table. A client with tables of its own is offered just
// those, and `tipo` then makes no difference. Otherwise the representative's uncancelled tables
// are used: "L" gives the two columns the search window shows, any other value adds the table's
// key and quantity settings.
std::string TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const std::string& tipo) {
  const std::string cliente = Inteiro(Campo("CODIGO_CLIENTE"));
  const db::Value temTabelas = Escalar(
      "SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE",
      {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE")}});
  if (Numero(temTabelas) > 0) {
    std::string texto =
        QString::fromStdString(std::string(
                                   "SELECT /*PRG#270*/ T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\", T.DESCRICAO,\n"
                                   "  T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.VARIACAO_UNIDADE_VENDIDA,\n"
                                   "  T.TIPO_QTDE_NEGOCIADA\n"
                                   "  FROM TALVO_FIN.CLIENTE_TABELA_PRECO C\n"
                                   "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
                                   " WHERE C.CODIGO_CLIENTE = :codigo_cliente\n"
                                   " ORDER BY T.NUMERO_TABELA"))
            .toUpper()
            .toStdString();
    // The whole text was put in capitals above, the placeholder included, so it must be searched
    // for in capitals here.
    return Substitui(texto, ":CODIGO_CLIENTE", cliente);
  }
  std::string sql =
      tipo == "L" ? "SELECT /*PRG#270*/ T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\"\n"
                  : "SELECT T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO, T.VARIACAO_UNIDADE_VENDIDA,\n"
                    "  T.TIPO_QTDE_NEGOCIADA\n";
  sql += "  FROM TALVO_VEN.TABELA_PRECO T\n"
         "  JOIN TALVO_VEN.TABELA_PRECO_REPRESENTANTE R ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
         " WHERE R.CODIGO_REPRESENTANTE = " +
         Inteiro(Campo("CODIGO_REPRESENTANTE")) + "\n   AND NVL(T.CANCELADO, 0) <> 1\n";
  // When tables are kept per company, the company comes from the order list's query; with that
  // query closed or no list, the text is left unrestricted.
  if (Numero(Parametro("TABELA_PRECO_DESCENTRALIZADA")) == 1 && lista_ && lista_->Q_Empresa.Active())
    sql += "   AND T.CODIGO_EMPRESA = " + Inteiro(lista_->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value()) + "\n";
  return sql;
}

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(ui::Component*) {
  Foca(DBEdit5);
  const db::Value escolhido = Pesquisa(GetApplication(), alimentaSqlTabelaPreco("L"), 2, 1, 3);
  if (escolhido.IsNull()) return;
  Atribui("NUMERO_TABELA", escolhido);
  DBEdit5Exit(DBEdit5);
}

// Takes a typed price table: refuses a blocked one, confirms that it belongs to the client or the
// representative, copies its settings to the order and list, and sets TabelaPreco_OK. A blank box
// clears only the description.
void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  const db::Value numero = Campo("NUMERO_TABELA");
  if (Apara(Texto(numero)).empty()) {
    if (Editando()) MainTable->FieldByName("DESCRICAO_TABELA_PRECO").Clear();
    return;
  }
  if (Numero(numero) == 0 || !HeaderAlterado()) return;
  // The table's state is that of its most recent occurrence. A table without occurrences returns
  // nothing and therefore passes as not blocked.
  const db::Value situacao = Escalar(
      " SELECT /*PRG#270*/ O.SITUACAO FROM TALVO_VEN.OCORRENCIA_TABELA_PRECO O \n"
      "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO\n"
      " WHERE T.NUMERO_TABELA = :NUMERO_TABELA\n"
      "   AND O.DATA = (SELECT MAX(O2.DATA) FROM TALVO_VEN.OCORRENCIA_TABELA_PRECO O2\n"
      "                  WHERE O2.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO)",
      {{"NUMERO_TABELA", numero}});
  if (Texto(situacao) == "B")
    Recusa("Não é possível realizar esta operação com uma Tabela Bloqueada!", ui::mtWarning, DBEdit5);
  const bool descentralizada = Numero(Parametro("TABELA_PRECO_DESCENTRALIZADA")) == 1;
  const std::string empresa = descentralizada ? "   AND T.CODIGO_EMPRESA = :EMPRESA\n" : "";
  // The two halves follow one rule: a client with tables of its own may use only those, and the
  // representative's tables count just for a client who has none. If the client owns table 10 and
  // the representative has 10 and 20, 20 is refused. The UNION takes its column names from the
  // first half, so the second must keep the same order.
  auto q = Consulta(
      "SELECT /*PRG#270*/ T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,\n"
      "  NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, T.SEQUENCIAL_TABELA_PRECO, T.CODIGO_INDICE\n"
      "  FROM TALVO_VEN.TABELA_PRECO T\n"
      "  JOIN TALVO_VEN.TABELA_PRECO_REPRESENTANTE R ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
      " WHERE T.NUMERO_TABELA = :NUMERO_TABELA AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE\n" +
          empresa +
          "   AND NOT EXISTS ( SELECT 1 FROM TALVO_VEN.TABELA_PRECO T2, TALVO_FIN.CLIENTE_TABELA_PRECO C2\n"
          "                    WHERE C2.SEQUENCIAL_TABELA_PRECO = T2.SEQUENCIAL_TABELA_PRECO\n"
          "                      AND C2.CODIGO_CLIENTE = :CLIENTE)\n"
          "UNION\n"
          "SELECT T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I'), NVL(T.VARIACAO_UNIDADE_VENDIDA, 0),\n"
          "  T.SEQUENCIAL_TABELA_PRECO, T.CODIGO_INDICE\n"
          "  FROM TALVO_VEN.TABELA_PRECO T\n"
          "  JOIN TALVO_FIN.CLIENTE_TABELA_PRECO C ON C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
          " WHERE T.NUMERO_TABELA = :NUMERO_TABELA AND C.CODIGO_CLIENTE = :CLIENTE\n" +
          empresa,
      descentralizada ? db::Params{{"NUMERO_TABELA", numero},
                                   {"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")},
                                   {"CLIENTE", Campo("CODIGO_CLIENTE")},
                                   {"EMPRESA", Campo("CODIGO_EMPRESA")}}
                      : db::Params{{"NUMERO_TABELA", numero},
                                   {"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")},
                                   {"CLIENTE", Campo("CODIGO_CLIENTE")}});
  if (q->IsEmpty())
    Recusa("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", ui::mtWarning, DBEdit5);
  const std::string tipoQtde = Texto(q->FieldByName("TIPO_QTDE_NEGOCIADA").Value());
  const double variacao = Numero(q->FieldByName("VARIACAO_UNIDADE_VENDIDA").Value());
  AplicaMarcasTabela(tipoQtde, variacao);
  for (const char* c : {"SEQUENCIAL_TABELA_PRECO", "TIPO_PRECO", "TIPO_QTDE_NEGOCIADA", "VARIACAO_UNIDADE_VENDIDA"})
    Atribui(c, q->FieldByName(c).Value());
  const bool paraguai = Numero(LeConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860;
  // The company comes from the order list when its query is open and from the order itself
  // otherwise. It is used for the description and the index below.
  const db::Value empresaLista =
      lista_ && lista_->Q_Empresa.Active() ? lista_->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value() : Campo("CODIGO_EMPRESA");
  // The company is added to the lookup when table numbers alone may not identify a table, so the
  // description is not taken from another company's table with the same number.
  Atribui("DESCRICAO_TABELA_PRECO",
          BuscaCampo("TALVO_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", numero,
                     descentralizada || paraguai ? "CODIGO_EMPRESA = " + Inteiro(empresaLista) : ""));
  if (paraguai) {
    auto indice = Consulta(
        " SELECT I.DESCRICAO, I.CODIGO_INDICE, NVL(P.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, "
        "NVL(P.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA  FROM TALVO_VEN.TABELA_PRECO P, TALVO_FIN.INDICE I\n"
        "WHERE P.NUMERO_TABELA = :NUMERO_TABELA AND p.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.CODIGO_INDICE = "
        "I.CODIGO_INDICE",
        {{"NUMERO_TABELA", numero}, {"CODIGO_EMPRESA", empresaLista}});
    // Reset on each table taken, "0" when no index is found, so the index of the previous table
    // does not stay in force.
    vIndiceDolar = indice->IsEmpty() ? std::string("0") : Texto(indice->FieldByName("CODIGO_INDICE").Value());
    if (!indice->IsEmpty()) {
      Atribui("DESCRICAO_TABELA_PRECO", db::Value(Texto(Campo("DESCRICAO_TABELA_PRECO")) + " - " +
                                                  Texto(indice->FieldByName("DESCRICAO").Value())));
      const std::string tipo = Texto(indice->FieldByName("TIPO_QTDE_NEGOCIADA").Value());
      const double var = Numero(indice->FieldByName("VARIACAO_UNIDADE_VENDIDA").Value());
      // The settings are applied a second time, now from the row found for this company, and
      // replace what was read above. The order's columns are rewritten as well, to stay in step
      // with the list's marks.
      AplicaMarcasTabela(tipo, var);
      Atribui("TIPO_QTDE_NEGOCIADA", db::Value(tipo));
      Atribui("VARIACAO_UNIDADE_VENDIDA", db::Value(var));
    }
  }
  TabelaPreco_OK = true;
  // Runs after the final settings are on the order and the list, and before the items can open.
  configurarQuantidadeMix();
  AplicaRegraCabecalhoCompleto();
}

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(ui::Component*) {
  Foca(DBEdit6);
  // The lookup's text carries the codes as numbers only.
  std::string sql =
      "SELECT /*PRG#270*/ DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
      "  FROM TALVO_VEN.CONDICAO_PAGAMENTO P, TALVO_FIN.CONDICAO_SITUACAO S, TALVO_FIN.CLIENTE C\n"
      " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
      "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
      "   AND C.CODIGO_CLIENTE = :CLIENTE\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.PARCELA_CONDICAO PC\n"
      "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
      "   AND (S.codigo_empresa IS NULL OR S.codigo_empresa = :EMPRESA)\n"
      "   AND " +
      std::string(kCondicaoDaTabela);
  // None of the three placeholders begins another's name, so the order of the replacements does
  // not matter. The table number has to be among them because the shared condition appended at the
  // end contains :NUMERO_TABELA.
  sql = Substitui(sql, ":CLIENTE", Inteiro(Campo("CODIGO_CLIENTE")));
  sql = Substitui(sql, ":EMPRESA", Inteiro(Campo("CODIGO_EMPRESA")));
  sql = Substitui(sql, ":NUMERO_TABELA", Inteiro(Campo("NUMERO_TABELA")));
  const db::Value escolhido = Pesquisa(GetApplication(), sql, 2, 1, 3);
  if (escolhido.IsNull()) return;
  Atribui("CODIGO_CONDICAO_PAGAMENTO", escolhido);
  DBEdit6Exit(DBEdit6);
}

// Takes a typed payment condition through three checks: it is authorised for the client's
// situation and company, it has instalments, and it fits the price table. The flag is set after
// all of them. The credit figures are refreshed at the end, once the condition is accepted.
void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  const std::string codigo = Apara(Texto(Campo("CODIGO_CONDICAO_PAGAMENTO")));
  if (codigo.empty()) {
    if (Editando()) {
      MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").Clear();
      MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
    }
    return;
  }
  const db::Value chave =
      BuscaCampo("TALVO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO",
                 db::Value(codigo));
  // A "0" that matches no condition counts as nothing typed and leaves quietly. Any other unknown
  // code goes on with a null key: the description is emptied, the authorisation count comes out 0
  // and the refusal follows.
  if ((chave.IsNull() && codigo == "0") || !HeaderAlterado()) return;
  Atribui("DESCRICAO_CONDICAO_PAGAMENTO",
          chave.IsNull() ? db::Value()
                         : BuscaCampo("TALVO_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "SEQUENCIAL_CONDICAO_PAGAMENTO", chave));
  Atribui("SEQUENCIAL_CONDICAO_PAGAMENTO", chave);
  const db::Value autorizada = Escalar(
      "SELECT /*PRG# 270*/ COUNT(*) FROM TALVO_FIN.CONDICAO_SITUACAO S, TALVO_FIN.CLIENTE C\n"
      " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO\n"
      "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
      "   AND C.CODIGO_CLIENTE = :CLIENTE\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.PARCELA_CONDICAO PC\n"
      "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
      "   AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA) ",
      {{"CONDICAO", chave}, {"CLIENTE", Campo("CODIGO_CLIENTE")}, {"CODIGO_EMPRESA", Campo("CODIGO_EMPRESA")}});
  if (Numero(autorizada) == 0) {
    // Told once per value typed: leaving the field again with it refuses quietly.
    const std::string recusada = codigo + "|" + Inteiro(Campo("CODIGO_CLIENTE"));
    // The remembered text joins code and client, such as "30|150", so the same code typed for
    // another client is announced again. The quiet abort still refuses the value; only the message
    // is spared.
    if (condicaoRecusada_ == recusada) ui::Abort();
    // Stored before the message, because Recusa does not return.
    condicaoRecusada_ = recusada;
    Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError);
  }
  // An accepted condition forgets the last refusal, so if the refused code is typed again later,
  // the message is shown again.
  condicaoRecusada_.clear();
  const db::Value parcelas = Escalar(
      "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.Parcela_Condicao PC\n"
      "  JOIN TALVO_VEN.CONDICAO_PAGAMENTO P ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = PC.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
      " WHERE P.Codigo_Condicao_Pagamento = :CODIGO",
      {{"CODIGO", db::Value(codigo)}});
  if (Numero(parcelas) == 0) Recusa("Esta Condição de Pagamento não possui parcelas cadastradas !", ui::mtWarning);
  // The shared condition is applied to this single condition: the count is 1 when the order's
  // table accepts it and 0 otherwise.
  const db::Value daTabela = Escalar(
      "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.CONDICAO_PAGAMENTO P\n"
      " WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND " +
          std::string(kCondicaoDaTabela),
      {{"CONDICAO", chave}, {"NUMERO_TABELA", Campo("NUMERO_TABELA")}});
  if (Numero(daTabela) == 0)
    Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning);
  CondicaoPagamento_OK = true;
  AplicaRegraCabecalhoCompleto();
  Visualiza_Descontos();
  atualizarCreditoCliente();
}

// Builds the lookup of payment kinds allowed for the order's condition. The list is the client's
// when AssumeCliente found kinds of the client's own, and the representative's otherwise. The exit
// of the kind makes the same choice, so both must change together.
std::string TF_DigitacaoPedidoDetalhe::SqlEspeciesPermitidas() const {
  const std::string condicao = Inteiro(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"));
  const std::string tipo =
      "  CASE E.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'\n"
      "    WHEN 'AV' THEN 'À Vista' WHEN 'CT' THEN 'Cartão de Crédito' ELSE E.TIPO END \"Tipo\"\n";
  if (especie_pagamento_cliente != 0)
    return "SELECT /*PRG#270*/ E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\",\n" + tipo +
           "  FROM TALVO_FIN.ESPECIE_COBRANCA E\n"
           "  JOIN TALVO_FIN.Especie_Cobranca_Cliente EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
           " WHERE EC.CODIGO_CLIENTE = " +
           Inteiro(Campo("CODIGO_CLIENTE")) +
           "\n   AND TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, " + condicao +
           ") = 1";
  return "SELECT /*PRG#270*/ E.DESCRICAO \"Descrição\", E.ID_ESPECIE_COBRANCA \"Código\",\n" + tipo +
         "  FROM TALVO_FIN.ESPECIE_COBRANCA E\n"
         "  JOIN TALVO_FIN.Especie_Cobranca_Repres ER ON ER.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
         " WHERE ER.CODIGO_REPRESENTANTE = " +
         Inteiro(Campo("CODIGO_REPRESENTANTE")) +
         "\n   AND TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, " + condicao +
         ") = 1";
}

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(ui::Component*) {
  Foca(DBEdit11);
  // With the automatic search on, the kind is not the clerk's to choose, so the button does
  // nothing beyond moving the focus.
  if (Numero(Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0) return;
  const std::string sql = SqlEspeciesPermitidas();
  // The same statement is run once beforehand, so that an empty list is explained with a message
  // telling whether the client's or the representative's kinds are lacking in the condition. The
  // search window would merely show no rows.
  auto previa = AbreConsulta(sql);
  if (previa->IsEmpty())
    Recusa(especie_pagamento_cliente != 0
               ? "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!"
               : "As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, verifique!",
           ui::mtWarning, DBEdit11);
  const db::Value escolhido = Pesquisa(GetApplication(), sql, 2, 1, 3);
  if (escolhido.IsNull()) return;
  Atribui("ID_ESPECIE_COBRANCA", escolhido);
  DBEdit11Exit(DBEdit11);
}

// Takes a typed kind: it must be allowed for the payment condition and, with the automatic search
// off, be registered for the client or the representative. A blank box clears the columns that
// describe the kind.
void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  const db::Value especie = Campo("ID_ESPECIE_COBRANCA");
  if (Apara(Texto(especie)).empty()) {
    if (Editando())
      for (const char* c : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
        MainTable->FieldByName(c).Clear();
    return;
  }
  if (Numero(especie) == 0 || !HeaderAlterado()) return;
  const double condicao = Numero(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"));
  // Whether a kind is allowed can only be asked once there is a condition. Until then this check
  // is passed over, and the description, type and minimum instalment are not filled in here.
  if (condicao > 0) {
    auto q = Consulta(
        "SELECT /*PRG#270*/ DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA\n"
        "  FROM TALVO_FIN.ESPECIE_COBRANCA\n"
        " WHERE ID_ESPECIE_COBRANCA = :ESPECIE\n"
        "   AND TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, :CONDICAO) = 1",
        {{"ESPECIE", especie}, {"CONDICAO", db::Value(condicao)}});
    if (q->IsEmpty()) {
      // The description and minimum are emptied before the refusal, so they do not describe the
      // kind accepted earlier beside the code just refused.
      Atribui("DESCRICAO_ESPECIE_COBRANCA", db::Value());
      Atribui("DESCR_VALOR_MIN_PARCELA", db::Value());
      Recusa("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!", ui::mtWarning);
    }
    EscreveEspecie(especie);
  }
  if (Numero(Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 0) {
    // The registration is looked up where the lookup button takes its list from: with the client
    // if it has kinds of its own, else with the representative. The refusal below is worded to
    // match.
    const db::Value n =
        especie_pagamento_cliente != 0
            ? Escalar("SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C"
                      " AND ID_ESPECIE_COBRANCA = :E",
                      {{"C", Campo("CODIGO_CLIENTE")}, {"E", especie}})
            : Escalar("SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :R"
                      " AND ID_ESPECIE_COBRANCA = :E",
                      {{"R", Campo("CODIGO_REPRESENTANTE")}, {"E", especie}});
    if (Numero(n) == 0)
      Recusa(especie_pagamento_cliente != 0 ? "Essa Espécie Cobrança não é autorizada para este Cliente!"
                                            : "Essa Espécie Cobrança não é deste Representante!",
             ui::mtWarning);
  }
  EspeciePagamento_OK = true;
  // The card panel depends on the type written by EscreveEspecie, so it is brought up to date
  // after the kind has been accepted.
  MostraSituacaoPagamento();
  ajustarPainelSituacaoCliente();
  AplicaRegraCabecalhoCompleto();
  Foca(CheckBox1);
}

// --- keys --------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::LigaTeclasCabecalho() {
  // Makes a key handler that presses the lookup button beside a box. The button's pointer is
  // copied into the handler, which lives on after this call. The test for Enabled matters:
  // AssumeCliente disables the button of a part it has fixed, and F3 must not open the lookup
  // around that.
  auto f3 = [](ui::SpeedButton* botao) {
    return [botao](ui::Component*, int& tecla, int) {
      if (tecla == Qt::Key_F3 && botao->Enabled()) botao->Click();
    };
  };
  DBEdit1->OnKeyDown = f3(b_representante);
  DBEdit3->OnKeyDown = f3(B_Categoria);
  DBEdit5->OnKeyDown = f3(B_TabelaPreco);
  DBEdit6->OnKeyDown = f3(B_CondicaoPagamento);
  DBEdit11->OnKeyDown = f3(B_EspeciePagamento);
  DBEdit9->OnKeyDown = f3(b_secao);
  dbEquipeVenda->OnKeyDown = f3(b_EquipeVenda);
  // The client box has its own handler because Escape also has to lead back to the representative,
  // or to the panel when that box cannot take the focus.
  DBEdit4->OnKeyDown = [this](ui::Component*, int& tecla, int) {
    if (tecla == Qt::Key_F3 && B_Cliente->Enabled()) B_Cliente->Click();
    if (tecla == Qt::Key_Escape) {
      if (DBEdit1->CanFocus())
        DBEdit1->SetFocus();
      else
        Foca(Panel_AgenteCliente);
    }
  };
  b_representante->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::b_representanteClick);
  b_EquipeVenda->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick);
  B_Cliente->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_ClienteClick);
  b_secao->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::b_secaoClick);
  B_Categoria->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_CategoriaClick);
  B_TabelaPreco->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick);
  B_CondicaoPagamento->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick);
  B_EspeciePagamento->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick);
  DBEdit4->OnEnter = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit4Enter);
  DBEdit9->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit9Exit);
  // These two hooks must be in place before the queries are first opened, since the section panel
  // and the category flags are set nowhere else but through them.
  Q_Cliente.AfterOpen = [this](db::DataSet&) { Q_ClienteAfterOpen(); };
  Q_Categoria.AfterOpen = [this](db::DataSet&) { Q_CategoriaAfterOpen(); };
  TolvakDBDateTimeEdit1->OnChange = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::TolvakDBDateTimeEdit1PropertiesChange);
}

// --- activation ----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormActivate(ui::Component* sender) {
  TDetailGridBase::FormActivate(sender);
  if (!MainTable || !MainTable->Active() || MainTable->State() == db::DataSetState::Insert) return;
  if (Numero(Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0) return;
  // An empty client, kind or representative leaves nothing to check (no conversion of empty text).
  const std::string cliente = Apara(DBEdit4->Text()), especie = Apara(DBEdit11->Text()),
                    representante = Apara(DBEdit1->Text());
  if (cliente.empty() || especie.empty() || representante.empty()) return;
  // Identifies the three texts that were judged. After a refusal the same combination is let
  // through silently, since closing the message activates the window once more and would otherwise
  // show it without end.
  const std::string chave = cliente + "|" + especie + "|" + representante;
  if (chave == especieRecusadaNaAtivacao_) return;
  // A box holding no number is refused once, naming it: closing the message
  // activates the window again with the same texts.
  especieRecusadaNaAtivacao_ = chave;
  const double numeroCliente = NumeroDigitado(DBEdit4, "Cliente");
  const double numeroEspecie = NumeroDigitado(DBEdit11, "Espécie Pagto.");
  const double numeroRepresentante = NumeroDigitado(DBEdit1, "Representante");
  // Cleared once all three boxes have been read as numbers, because the mark above was meant for
  // an unreadable one. It is set again below if the kind turns out not to be registered.
  especieRecusadaNaAtivacao_.clear();
  // The boxes hold entity codes, while the registrations are kept by client and representative
  // code, so the code is translated first through a join given in place of the table name.
  const db::Value codigoCliente =
      BuscaCampo("TALVO_FIN.CLIENTE C JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE", "C.CODIGO_CLIENTE",
                 "E.CODIGO_ENTIDADE", db::Value(numeroCliente));
  const double especies = Numero(Escalar(
      "SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE", {{"CLIENTE", codigoCliente}}));
  db::Value autorizada;
  if (especies > 0) {
    autorizada = Escalar(
        "SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"
        " AND ID_ESPECIE_COBRANCA = :ESPECIE",
        {{"CLIENTE", codigoCliente}, {"ESPECIE", db::Value(numeroEspecie)}});
  } else {
    const db::Value codigoRepresentante =
        BuscaCampo("TALVO_FIN.REPRESENTANTE R JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE",
                   "R.CODIGO_REPRESENTANTE", "E.CODIGO_ENTIDADE", db::Value(numeroRepresentante));
    autorizada = Escalar(
        "SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE"
        " AND ID_ESPECIE_COBRANCA = :ESPECIE",
        {{"REPRESENTANTE", codigoRepresentante}, {"ESPECIE", db::Value(numeroEspecie)}});
  }
  if (Numero(autorizada) > 0) {
    especieRecusadaNaAtivacao_.clear();
    return;
  }
  especieRecusadaNaAtivacao_ = chave;
  ui::MessageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!", ui::mtError, ui::mbOK);
  // AssumeCliente may have locked the box in two ways, read-only or disabled, so both are lifted
  // along with the button; otherwise the clerk would be sent to a box that cannot be corrected.
  DBEdit11->SetReadOnly(false);
  Habilita(DBEdit11, true);
  B_EspeciePagamento->SetEnabled(true);
  Foca(DBEdit11);
  ui::Abort();
}

// --- category flags, panels, card payment, delivery date ---------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen() {
  const bool achou = Q_Categoria.Active() && !Q_Categoria.IsEmpty();
  // Gives 0 when no category was found or the query lacks the column, so the flags below fall back
  // to off.
  auto valor = [&](const char* coluna) {
    const db::Field* f = achou ? Q_Categoria.FindField(coluna) : nullptr;
    return f ? Numero(f->Value()) : 0.0;
  };
  // The auxiliary quantity is asked for only under the list's "METODO_M"; with another method, or
  // without a list, the category's setting has no effect.
  vExigeInfQtdeAuxiliar = achou && lista_ && lista_->vCalculoFaturamento == "METODO_M"
                              ? static_cast<int>(valor("INFORMAR_QTDE_AUX_MOV_ESTOQUE"))
                              : 0;
  vValidarCotaEstoqueComercial = valor("UTILIZA_COTA_ESTOQUE") == 1;
}

// Places the header rows one below the other, leaving no gap for hidden panels, and fits the
// height of the surrounding panels. It is called from many places, so it first compares the
// present state with the one it left last time.
void TF_DigitacaoPedidoDetalhe::AjustaPaineisCabecalho() {
  if (!Panel_AgenteCliente) return;
  // The right column: the credit box, and the taxpayer box below it while it shows.
  const int direita = gbConsultaSefaz->Visible() ? gbConsultaSefaz->Top() + gbConsultaSefaz->Height()
                                                 : gbSituacaoCliente->Top() + gbSituacaoCliente->Height();
  // What the layout depends on, and where it left the rows: the same again leaves every control
  // where it is (each item's save reads the client again, and with it asks for the layout).
  auto estado = [&] {
    // Visibility and positions are compared together, so a control moved by something else also
    // triggers a new layout, not just a panel shown or hidden.
    return std::array<int, 8>{Panel_EquipeVenda->Visible(), Panel_Secao->Visible(), pnlNumeroReservado->Visible(),
                              gbConsultaSefaz->Visible(),     direita,
                              DBEdit1->Top(),                TolvakDBDateTimeEdit1->Top(),
                              Panel_Cabecalho->Height()};
  };
  if (cabecalhoAjustado_ && *cabecalhoAjustado_ == estado()) return;
  // One header row: its controls move together, from the row's edit (labels and texts sit 3 lower).
  auto moveLinha = [](const std::vector<ui::Control*>& linha, int y) {
    if (linha.empty() || !linha.front()) return;
    // The row moves by the distance of its first control, which keeps the offsets between them:
    // with the edit at 52 and its label at 55, a move to 80 adds 28 and puts the label at 83.
    // Missing controls are passed over, but the first one has to exist.
    const int delta = y - linha.front()->Top();
    for (ui::Control* c : linha)
      if (c) c->SetTop(c->Top() + delta);
  };
  auto linhaDe = [this](ui::Control* edit, ui::Control* botao, ui::Control* texto) {
    return std::vector<ui::Control*>{edit, botao, texto, Find<ui::Label>("lb" + edit->Name())};
  };
  constexpr int kAltura = 26;
  int y = 26;
  if (Panel_EquipeVenda->Visible()) {
    Panel_EquipeVenda->SetTop(y);
    y += kAltura;
  }
  // The extra 2 stays in `y` for all rows below. With the team panel hidden the representative
  // sits at 28 and the client at 54; with it shown at 26, they move to 54 and 80.
  moveLinha(linhaDe(DBEdit1, b_representante, txtRepresentante), y += 2);
  y += kAltura;
  moveLinha(linhaDe(DBEdit4, B_Cliente, txtCliente), y);
  y += kAltura;
  if (Panel_Secao->Visible()) {
    Panel_Secao->SetTop(y);
    y += kAltura;
  }
  for (auto [edit, botao, texto] : {std::tuple<ui::Control*, ui::Control*, ui::Control*>{DBEdit3, B_Categoria, txtCategoria},
                                    {DBEdit5, B_TabelaPreco, txtTabelaPreco},
                                    {DBEdit6, B_CondicaoPagamento, txtCondicaoPagamento},
                                    {DBEdit11, B_EspeciePagamento, txtEspeciePagamento}}) {
    std::vector<ui::Control*> linha = linhaDe(edit, botao, texto);
    // The species' minimum instalment stays beside it.
    if (edit == DBEdit11) linha.insert(linha.end(), {Find<ui::Label>("lbMinimoParcela"), txtMinimoParcela});
    moveLinha(linha, y);
    y += kAltura;
  }
  // The delivery date, with the return invoice on its right.
  moveLinha({TolvakDBDateTimeEdit1, CheckBox1, ckbDistribuicaoRede, pnlNotaDevolucao}, y);
  y += kAltura;
  // The reserved number takes the last row.
  if (pnlNumeroReservado->Visible()) {
    pnlNumeroReservado->SetTop(y);
    y += kAltura;
  }
  // The taller column decides. With team, section and reserved number hidden, the delivery row is
  // at 184 and `y` ends at 210, which asks for 212; if the right column ends at 230, the height
  // becomes 234.
  const int altura = std::max(y + 2, direita + 4);
  Panel_AgenteCliente->SetHeight(altura);
  Panel_Cabecalho->SetHeight(altura);
  // Taken after everything has moved, since it must describe the positions this call left; the
  // state from before would never match and the layout would run every time.
  cabecalhoAjustado_ = estado();
}

void TF_DigitacaoPedidoDetalhe::MostraSituacaoPagamento() {
  if (!pnlSituacaoPagamento) return;
  // The card panel shows for type "CT". While editing, an order paid by card that has no status
  // text yet gets the waiting text; a status already there is kept.
  const bool cartao = Texto(Campo("TIPO_ESPECIE_COBRANCA")) == "CT";
  const bool mudou = pnlSituacaoPagamento->Visible() != cartao;
  pnlSituacaoPagamento->SetVisible(cartao);
  if (cartao && Editando() && Campo("DESCRICAO_CARTAO_SITUACAO").IsNull())
    Atribui("DESCRICAO_CARTAO_SITUACAO", db::Value("Aguardando geração do link."));
  // The layout is redone only when the panel appeared or disappeared, while the status text above
  // is filled in either case.
  if (!mudou) return;
  ajustarPainelSituacaoCliente();
  AjustaPaineisCabecalho();
}

void TF_DigitacaoPedidoDetalhe::TolvakDBDateTimeEdit1PropertiesChange(ui::Component*) {
  // Saves a changed delivery date at once, but just for an order that came from another order and
  // while the close button is disabled. In all other cases the date waits for the normal save.
  if (!MainTable || !MainTable->Active() || Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull() || B_FecharPedido->Enabled())
    return;
  // A date being typed reaches the row once it is whole.
  db::TDateTime data = 0;
  const std::string texto = TolvakDBDateTimeEdit1->Text();
  // An unfinished date is ignored until it can be read. An emptied box goes on, so that removing
  // the date is saved too.
  if (!TolvakDBDateTimeEdit1->IsEmpty() && !ui::DateEdit::ParseDate(texto, data)) return;
  // This handler runs during the change, before the box is left, so the text is pushed to the row
  // here; otherwise HeaderAlterado would not see the new date.
  TolvakDBDateTimeEdit1->UpdateRecord();
  if (!HeaderAlterado()) return;
  Grava();
  // Back to edit after the save, so the clerk can go on changing the header.
  MainTable->Edit();
}
