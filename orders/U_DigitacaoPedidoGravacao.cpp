// The order list's side of storing an order: the defaults of a new order,
// the header checks before the row is posted (in their fixed order, the
// first failing one wins), the delivery-date limit after the post, the
// client's taxpayer status and the reserved invoice number.
#include <QDate>
#include <cmath>

#include "edoc/U_SEFAZ.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/RotinasPedido.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::Numero;
using pedido::Texto;
using pedido::Apara;

// Direct statements and single-value lookups in this unit run on the session of Database1, the
// same database that the Query objects are bound to. That lets geraRegistroNumeroReservado open a
// transaction on the database and run its lock, delete and insert through this session.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
// Reads one value for a check. Most callers run a COUNT and compare the result with 0; callers
// that read a column instead must expect null when no row matches, as the invoice check (35) does
// with IsNull before it looks at the text.
db::Value Valor(const std::string& sql, const db::Params& p = {}) { return Sessao().QueryValue(sql, p); }

// The flags word carries both the icon and the buttons, so the button set is derived from the same
// flags and the two cannot disagree. The result is returned but does not stop anything: a caller
// that means to refuse must call ui::Abort itself afterwards.
int Caixa(const std::string& texto, const std::string& titulo, unsigned flags) {
  ui::MessageRequest r;
  r.kind = ui::MessageKind::MessageBox;
  r.text = texto;
  r.caption = titulo;
  r.flags = flags;
  r.buttons = ui::MessageBoxButtons(flags);
  return ui::Messages().Show(r).result;
}

// Shows the message and then leaves by the exception of ui::Abort, so nothing after a call runs
// and no return is needed in the checks. Raised from MainTableBeforePost it prevents the post;
// inside geraRegistroNumeroReservado it passes through the catch block, which rolls back a
// transaction opened there before passing it on.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// Accepts a null control. A failed focus is swallowed because the callers still have to reach
// their own ui::Abort: an error escaping here would replace the quiet stop with a different
// exception.
void Foca(ui::Control* c) {
  try {
    if (c && c->CanFocus()) c->SetFocus();
  } catch (...) {
    // a control that cannot take the focus is no reason to stop
  }
}

}  // namespace

// --- defaults of a new order ------------------------------------------------------------------

void TF_DigitacaoPedido::MainTableAfterInsert(db::DataSet& ds) {
  // A new order typed on an open detail forgets the last order's dollar index.
  if (F_DigitacaoPedidoDetalhe) F_DigitacaoPedidoDetalhe->vIndiceDolar = "0";
  vExibirQtdeNegociadaMixProduto = false;
  vQtdeNegociadaPorItem = false;
  auto campo = [&](const char* nome) -> db::Field& { return ds.FieldByName(nome); };
  // Each company may name its own sequence in PARAMETROS; a missing or blank name falls back to
  // Talvo_Ven.SQ_Pedido. The number is drawn when the new row is opened, not when it is saved,
  // because the occurrence record below already needs it.
  const db::Value sequencia =
      BuscaCampo("TALVO_VEN.PARAMETROS", "SQ_PEDIDO", "CODIGO_EMPRESA", db::Value(EmpresaEscolhida()));
  const std::string nome = Apara(Texto(sequencia)).empty() ? "Talvo_Ven.SQ_Pedido" : Apara(Texto(sequencia));
  const double pedido = ProximaSequencia(nome);
  campo("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  campo("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(EmpresaEscolhida()));
  campo("USUARIO_DIGITACAO").SetAsString(UsuarioAtual());
  // The region comes as text and is cut to a whole number; text that does not convert leaves 0. A
  // 0 is not final: check 6 of MainTableBeforePost treats it as no region and takes the client's,
  // refusing the order if the client has none either.
  double regiao = 0;
  try {
    regiao = std::trunc(db::StrToFloat(RegVenda()));
  } catch (const std::exception&) {
    // a region typed as text that is not a number: none
  }
  campo("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(regiao);
  // A blank team and the text "0" both mean that no team is chosen, and the team fields stay
  // unset. The order can still be opened like that, but check 9 refuses to post it under the "E"
  // filter until a team code is given.
  if (vFiltro_digitacao_pedido == "E") {
    const std::string equipe = Apara(EqpVenda());
    if (!equipe.empty() && equipe != "0") {
      campo("CODIGO_EQUIPE_VENDA").SetAsString(equipe);
      campo("ID_EQUIPE_VENDA")
          .SetValue(BuscaCampo("TALVO_VEN.EQUIPE_VENDA", "ID_EQUIPE_VENDA", "CODIGO_EQUIPE_VENDA", db::Value(equipe)));
      // The dash is a placeholder; check 9 of MainTableBeforePost replaces it with the team's real
      // description once the user's right to the team is confirmed.
      campo("DESCRICAO_EQUIPE_VENDA").SetAsString("-");
    }
  }
  // The server clock is read once so that the creation time and the day derived from it cannot
  // fall on different sides of midnight. A date is a day count with the time as fraction, so floor
  // keeps the day: 45000.75 becomes 45000.
  const db::TDateTime agora = DataHoraServidor();
  const db::TDateTime hoje = std::floor(agora);
  campo("MERCADO").SetAsString("I");
  campo("SITUACAO").SetAsString("A");
  campo("DATA_CHEGADA").SetAsDateTime(hoje);
  campo("DATA_CRIACAO").SetAsDateTime(agora);
  campo("PERCENTUAL_FATURAMENTO").SetAsString("0");
  campo("PERCENTUAL_RECEBIMENTO").SetAsString("0");
  // The issue date is the later of the list's date and today, and an empty list date counts as 0,
  // which gives today. With today at 45000, a list date of 45010 gives 45010 and one of 44990
  // gives 45000, so a new order does not start with an issue date in the past.
  const db::TDateTime inicio = Data->IsEmpty() ? 0 : std::floor(Data->Date());
  campo("DATA_EMISSAO").SetAsDateTime(inicio > hoje ? inicio : hoje);
  // The visible order number starts out equal to the key drawn from the sequence above.
  campo("NUMERO_PEDIDO").SetAsFloat(pedido);
  campo("ORDEM_CARREGAMENTO").SetAsInteger(0);
  campo("REGIAO_VENDA").SetAsString(lbRegiaoVenda->Caption());
  campo("TIPO_FRETE").SetAsString("C");
  // These flags and amounts start as explicit zeros instead of nulls. Later steps compare some of
  // them with 0 or 1, such as the freight charge in check 47 and the store distribution in check
  // 43.
  for (const char* c : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
                        "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
    campo(c).SetAsInteger(0);
  campo("SITUACAO_PED").SetAsString("Incompleto");
  campo("VALOR_TOTAL").SetAsFloat(0);
  if (Q_Empresa.Active() && !Q_Empresa.IsEmpty())
    campo("CODIGO_MODALIDADE_FRETE").SetValue(Q_Empresa.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
  campo("DESCRICAO_CARTAO_SITUACAO").SetAsString("Aguardando geração do link.");
  // The record uses the number just drawn, so it must come after ProximaSequencia. It is a direct
  // insert and not part of the dataset's row: cancelling the new order in the grid does not by
  // itself remove it.
  if (v_controla_numeracao_pedido == 1) {
    // Written at once, before the order itself is stored.
    Sessao().ExecuteWith(
        "INSERT INTO TALVO_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA,\n"
        "  DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, STATUS_FATURAMENTO, DATA_PEDIDO)\n"
        "VALUES (TALVO_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :PEDIDO, :EMPRESA, SYSDATE, 0, :USUARIO, 0, SYSDATE)",
        {{"PEDIDO", db::Value(pedido)},
         {"EMPRESA", db::Value(static_cast<double>(EmpresaEscolhida()))},
         {"USUARIO", db::Value(UsuarioAtual())}});
  }
  verificaPedidoPedentes();
  verificaPedidoEntregaFutura();
}

void TF_DigitacaoPedido::MainTableNewRecord(db::DataSet&) {
  // The detail form may not exist yet when the list opens a new record, hence the null test.
  if (F_DigitacaoPedidoDetalhe) F_DigitacaoPedidoDetalhe->DBEdit1->SetEnabled(true);
}

// --- header checks --------------------------------------------------------------------------

void TF_DigitacaoPedido::MainTableBeforePost(db::DataSet& ds) {
  // A post made with vSelecao set passes without any of the checks or the derived fields below.
  // MainTableAfterPost resets the flag, so setting it covers one completed post and the next one
  // is checked again.
  if (vSelecao) return;
  // The detail may be null when the row is posted from the list alone. Checks that depend on its
  // controls, limits or flags are then skipped, while the checks against the database still run.
  TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
  const bool inserindo = ds.State() == db::DataSetState::Insert;
  // The helper f gives the field for writing and v reads its value at the moment of the call. A
  // later check therefore sees what an earlier one stored, for example the price table key set in
  // step 14 and read in 15 and 16; moving a step can change what others test.
  auto f = [&](const char* nome) -> db::Field& { return ds.FieldByName(nome); };
  auto v = [&](const char* nome) { return ds.FieldByName(nome).Value(); };
  // On a new order every field counts as changed, so checks guarded by this helper run in full. On
  // an edit, going from null to a value or back is a change, null to null is not, and two values
  // are compared as text. Old null with new 5 gives true; 5 with 5 gives false.
  auto mudou = [&](const char* nome) {
    if (inserindo) return true;
    const db::Field& c = ds.FieldByName(nome);
    const db::Value antes = c.OldValue(), agora = c.Value();
    if (antes.IsNull() != agora.IsNull()) return true;
    return !antes.IsNull() && antes.AsString() != agora.AsString();
  };
  // This is the company selected in the list, not the row's CODIGO_EMPRESA. The parameter lookups,
  // the duplicate check and the taxpayer query use it, while the payment condition, category and
  // agreement checks use the company stored on the order. Keep the two apart when changing a
  // query.
  const double empresaLista = static_cast<double>(EmpresaEscolhida());
  const std::string usuario = UsuarioAtual();

  // 1-3: category and freight.
  if (mudou("SEQUENCIAL_CATEGORIA_PEDIDO") && !CategoriaPedidoAtiva(Numero(v("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
    // This branch shows no message of its own; it moves the focus to the field and stops the post.
    if (d) Foca(d->DBEdit3);
    ui::Abort();
  }
  const int modalidade = static_cast<int>(Numero(v("CODIGO_MODALIDADE_FRETE")));
  // The freight type is derived on each checked post and overwrites whatever the field held.
  // Modalities 1, 2 and 4 give "F", all others give "C": 2 becomes "F", while 0 and 3 become "C".
  // The modality read here is used again by check 47 at the end.
  f("TIPO_FRETE").SetAsString(modalidade == 1 || modalidade == 2 || modalidade == 4 ? "F" : "C");
  if (!inserindo && !v("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull() && mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
    // Each taxed item needs an ICMS rule for the new category and the
    // client's region (a rule without category or region serves any, as
    // billing reads them).
    db::Query q(&DataModule_Library->Database1);
    // REGRAS counts the rules that serve each item, with null in the rule acting as a wildcard. A
    // rule with no category and region 3 serves any category sold to region 3, but not a client in
    // region 4. Products without an ICMS group are left out, so they cannot block the category
    // change.
    q.SQL().SetText(
        "SELECT /*PRG# 0263*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.SEQUENCIAL_GRUPO_ICMS,\n"
        "  (SELECT COUNT(*) FROM TALVO_VEN.ITEM_GRUPO_ICMS G\n"
        "    WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
        "      AND (G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA OR G.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL)\n"
        "      AND (G.CODIGO_REGIAO_UF = :DESTINO OR G.CODIGO_REGIAO_UF IS NULL)) REGRAS\n"
        "  FROM TALVO_VEN.ITEM_PEDIDO I\n"
        "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.SEQUENCIAL_GRUPO_ICMS IS NOT NULL\n"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    q.ParamByName("CATEGORIA").SetValue(v("SEQUENCIAL_CATEGORIA_PEDIDO"));
    q.ParamByName("DESTINO").SetValue(v("CODIGO_REGIAO_UF"));
    q.ParamByName("PEDIDO").SetValue(v("SEQUENCIAL_PEDIDO"));
    q.Open();
    std::string lista, grupo;
    for (q.First(); !q.Eof(); q.Next()) {
      grupo = q.FieldByName("SEQUENCIAL_GRUPO_ICMS").AsString();
      if (q.FieldByName("REGRAS").AsInteger() > 0) continue;
      // All products without a rule are gathered before the refusal, so the user sees the whole
      // list in one message. The descriptions are shortened through QString because it cuts by
      // character; cutting the bytes of the std::string could split an accented letter.
      if (!lista.empty()) lista += "\r";
      lista += q.FieldByName("CODIGO_PRODUTO").AsString() + " " +
               QString::fromStdString(q.FieldByName("DESCRICAO").AsString()).left(20).toStdString();
    }
    if (!lista.empty()) {
      Caixa("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria " +
                Texto(v("SEQUENCIAL_CATEGORIA_PEDIDO")) + " e destino " + Texto(v("CODIGO_REGIAO_UF")) +
                "\rGrupo ICMS: " + grupo + "\rProdutos: \r" + lista,
            Caption(), ui::MB_ICONWARNING | ui::MB_OK);
      ui::Abort();
    }
  }

  // 4-5: the client's postal data.
  if (!v("CODIGO_CLIENTE").IsNull()) {
    db::Query q(&DataModule_Library->Database1);
    // The postal tables are joined with LEFT JOIN on purpose: a missing postal code or city must
    // come back as a row with nulls so that the tests below can name the broken link. With inner
    // joins the result would be empty, and an empty result passes this check.
    q.SQL().SetText(
        "SELECT /*PRG# 0263*/ E.CEP, CI.ID_CIDADE, CI.DESCRICAO,\n"
        "  NVL(CI.CODIGO_MUNICIPIO_IBGE, CI.CODIGO_MUNICIPIO) CODIGO_MUNICIPIO_IBGE, CP.CEP CEP_CADASTRADO\n"
        "  FROM TALVO_VEN.ENTIDADE E\n"
        "  JOIN TALVO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = E.CEP\n"
        "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE\n"
        // The order's client's own entity: an entity whose code equals the client code is
        // another party whenever the two codes differ.
        " WHERE C.CODIGO_CLIENTE = :CLIENTE");
    q.ParamByName("CLIENTE").SetValue(v("CODIGO_CLIENTE"));
    q.Open();
    if (!q.IsEmpty()) {
      q.Last();
      // The order of the three tests matters, because a blank CEP also leaves the city and the
      // municipality null. Testing from the first link to the last makes the message point to the
      // record that needs correcting.
      if (Apara(q.FieldByName("CEP").AsString()).empty())
        Recusa("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", ui::mtWarning);
      if (q.FieldByName("ID_CIDADE").IsNull())
        Recusa("Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: " +
                   q.FieldByName("CEP").AsString(),
               ui::mtWarning);
      // The query falls back from CODIGO_MUNICIPIO_IBGE to CODIGO_MUNICIPIO, so this refuses only
      // a city in which both are null.
      if (q.FieldByName("CODIGO_MUNICIPIO_IBGE").IsNull())
        Recusa("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
                   q.FieldByName("ID_CIDADE").AsString() + " - " + q.FieldByName("DESCRICAO").AsString(),
               ui::mtWarning);
    }
    // The same chain is walked for the client's own CEP, which may differ from the entity's. The
    // first test here looks at the code found in the postal table, so a CEP that is filled in but
    // not registered there is refused at that point, whereas in the entity's chain it ends in the
    // city message.
    db::Query c(&DataModule_Library->Database1);
    c.SQL().SetText(
        "SELECT /*PRG# 0263*/ C.CEP, CP.CEP CEP_CADASTRADO, CI.ID_CIDADE, CI.DESCRICAO,\n"
        "  NVL(CI.CODIGO_MUNICIPIO_IBGE, CI.CODIGO_MUNICIPIO) CODIGO_MUNICIPIO_IBGE\n"
        "  FROM TALVO_FIN.CLIENTE C\n"
        "  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = C.CEP\n"
        "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE\n"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE");
    c.ParamByName("CLIENTE").SetValue(v("CODIGO_CLIENTE"));
    c.Open();
    if (!c.IsEmpty()) {
      if (c.FieldByName("CEP_CADASTRADO").IsNull())
        Recusa("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!", ui::mtWarning);
      if (c.FieldByName("ID_CIDADE").IsNull())
        Recusa("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: " +
                   c.FieldByName("CEP").AsString(),
               ui::mtWarning);
      if (c.FieldByName("CODIGO_MUNICIPIO_IBGE").IsNull())
        Recusa("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
                   c.FieldByName("ID_CIDADE").AsString() + " - " + c.FieldByName("DESCRICAO").AsString(),
               ui::mtWarning);
    }
  }

  // 6: the sales region, the client's when the order has none.
  if (Numero(v("SEQUENCIAL_REGIAO_VENDA")) == 0) {
    const db::Value regiao =
        BuscaCampo("TALVO_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", v("CODIGO_CLIENTE"));
    if (regiao.IsNull())
      Recusa(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
             "região \r na tela de seleção de pedidos.",
             ui::mtInformation);
    // The client's region is written to the order before the next steps because checks 8, 22 and
    // 23 and the sales sector in step 42 all read it from the row.
    f("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao);
  }

  // 7: the reserved invoice number.
  if (d && d->pnlNumeroReservado->Visible()) {
    if (Numero(v("NUMERO_RESERVADO_NOTA")) > 0 && Apara(Texto(v("SERIE_RESERVADO_NOTA"))).empty())
      Recusa("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!",
             ui::mtWarning);
    // Called even when the number is empty or 0: the routine first drops the order's earlier
    // reservation, so clearing the field in the detail releases the number.
    geraRegistroNumeroReservado();
  }

  // 8: the region must be one the user may type orders for.
  if (vFiltro_digitacao_pedido == "R") {
    // With the VISUALIZAR_PEDIDOS permission the region only has to exist. Without it,
    // REGIAO_USUARIO must link the region to this user. Both queries return a count, so one test
    // of 0 serves both cases.
    const bool todas = PermissaoUsuario("VISUALIZAR_PEDIDOS") != 0;
    const db::Value n = todas ? Valor("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :R",
                                      {{"R", v("SEQUENCIAL_REGIAO_VENDA")}})
                              : Valor("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :R"
                                      " AND USUARIO = :U",
                                      {{"R", v("SEQUENCIAL_REGIAO_VENDA")}, {"U", db::Value(usuario)}});
    if (Numero(n) == 0) Recusa("Região de Venda não permitida para o usuário! ", ui::mtError);
  }

  // 9: the sales team.
  if (vFiltro_digitacao_pedido != "E") {
    // Outside the team filter the order keeps no team key, even if the row held one before.
    f("ID_EQUIPE_VENDA").Clear();
  } else {
    const std::string equipe = Apara(Texto(v("CODIGO_EQUIPE_VENDA")));
    if (equipe.empty())
      Recusa("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.", ui::mtInformation);
    // The user's link and the team code are tested in one query, so an empty result means either
    // an unknown team or a team the user may not use. The message names both causes because the
    // code cannot tell them apart here.
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG# 0263*/ E.ID_EQUIPE_VENDA, E.DESCRICAO FROM TALVO_VEN.EQUIPE_VENDA E\n"
        "  JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\n"
        " WHERE U.USERNAME = :USUARIO AND E.CODIGO_EQUIPE_VENDA = :EQUIPE");
    q.ParamByName("USUARIO").SetAsString(usuario);
    q.ParamByName("EQUIPE").SetAsString(equipe);
    q.Open();
    if (q.IsEmpty()) {
      ui::MessageDlg("O usuário \"" + usuario + "\" não possui permissão de cadastro de pedidos\rna Equipe de Venda "
                     "informada ou a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!",
                     ui::mtInformation, ui::mbOK);
      if (d) Foca(d->dbEquipeVenda);
      ui::Abort();
    }
    f("ID_EQUIPE_VENDA").SetValue(q.FieldByName("ID_EQUIPE_VENDA").Value());
    f("DESCRICAO_EQUIPE_VENDA").SetValue(q.FieldByName("DESCRICAO").Value());
    // The agent is matched by its entity code, reached through REPRESENTANTE and ENTIDADE, since
    // that is the code typed on the order. It must be a member of the very team that the user is
    // linked to; membership of another team does not count.
    if (Numero(Valor("SELECT COUNT(*) FROM TALVO_VEN.EQUIPE_VENDA_MEMBRO M\n"
                     "  JOIN TALVO_VEN.EQUIPE_VENDA E ON E.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                     "  JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\n"
                     "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = M.CODIGO_REPRESENTANTE\n"
                     "  JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE\n"
                     " WHERE E.CODIGO_EQUIPE_VENDA = :EQUIPE AND U.USERNAME = :USUARIO AND EN.CODIGO_ENTIDADE = :AGENTE",
                     {{"EQUIPE", db::Value(equipe)},
                      {"USUARIO", db::Value(usuario)},
                      {"AGENTE", v("CODIGO_ENTIDADE_REPRESENTANTE")}})) == 0) {
      ui::MessageDlg("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
                     ui::mtWarning, ui::mbOK);
      if (d) {
        // Foca does not report whether the focus was taken, so the attempt is made by hand here.
        // If DBEdit1 cannot take it or throws, the page control gets the focus instead, and the
        // post is aborted in both cases.
        bool focou = false;
        try {
          if (d->DBEdit1->CanFocus()) {
            d->DBEdit1->SetFocus();
            focou = true;
          }
        } catch (...) {
        }
        if (!focou) Foca(d->PageControl1);
      }
      ui::Abort();
    }
  }

  // 10: a second open order of the client for the same delivery day.
  if (Numero(BuscaCampo("TALVO_VEN.PARAMETROS", "VALIDAR_DUPLICIDADE_PEDIDO", "CODIGO_EMPRESA",
                        db::Value(empresaLista))) == 1 &&
      !v("DATA_ENTREGA").IsNull()) {
    // Looks for another order of the same client and company in situation E or A that is not yet
    // in a SEQUENCIAL_ROMANEIO. Both dates are truncated, so different times on one day still
    // match, and the order's own key is excluded so that editing it does not warn about itself.
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG# 0263*/ DATA_ENTREGA, NVL(DATA_EMISSAO, DATA_CRIACAO) DIGITADO FROM TALVO_VEN.PEDIDO\n"
        " WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_PEDIDO <> :PEDIDO\n"
        "   AND SITUACAO IN ('E', 'A') AND SEQUENCIAL_ROMANEIO IS NULL AND TRUNC(DATA_ENTREGA) = TRUNC(:ENTREGA)\n"
        " ORDER BY SEQUENCIAL_PEDIDO");
    q.ParamByName("CLIENTE").SetValue(v("CODIGO_CLIENTE"));
    q.ParamByName("EMPRESA").SetAsFloat(empresaLista);
    q.ParamByName("PEDIDO").SetValue(v("SEQUENCIAL_PEDIDO"));
    q.ParamByName("ENTREGA").SetValue(v("DATA_ENTREGA"));
    q.Open();
    // The warning names the order with the lowest key among those found. Any answer other than Yes
    // stops the post, so closing the question also counts as a no.
    if (!q.IsEmpty() &&
        ui::MessageDlg("Esse cliente já possui pedido para a entrega no dia " +
                           db::DateToStr(q.FieldByName("DATA_ENTREGA").AsDateTime()) + ". Este pedido foi digitado em " +
                           db::DateToStr(q.FieldByName("DIGITADO").AsDateTime()) + "! Deseja continuar?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
      ui::Abort();
  }

  // The payment kind type "CT" skips both block checks below, for the client and for the shipment
  // client.
  const bool cartao = Texto(v("TIPO_ESPECIE_COBRANCA")) == "CT";
  // 11-12: blocked clients (the newest block row decides).
  auto bloqueio = [&](const db::Value& cliente, int64_t* motivo) {
    // Returns the type of the client's latest block record, or an empty text when there is none.
    // Records of the same date are ordered by the higher key. A "B" followed by a newer record of
    // another type therefore counts as not blocked: the history is not searched for older blocks.
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG# 0263*/ TIPO, TIPO_MOTIVO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE\n"
        " WHERE CODIGO_CLIENTE = :CLIENTE ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC LIMIT 1");
    q.ParamByName("CLIENTE").SetValue(cliente);
    q.Open();
    if (q.IsEmpty()) return std::string();
    if (motivo) *motivo = q.FieldByName("TIPO_MOTIVO").AsInteger();
    return q.FieldByName("TIPO").AsString();
  };
  if (!cartao) {
    if (bloqueio(v("CODIGO_CLIENTE"), nullptr) == "B")
      Recusa("Não é possível realizar esta operação com um Cliente Bloqueado!", ui::mtError);
    // The shipment client is treated more leniently than the order's client: it is refused only
    // when the latest block has reason 7, the one SituacaoSefazCliente records. The order of the
    // conditions matters, as motivo is filled by the call to bloqueio and must be tested after it.
    int64_t motivo = 0;
    if (!v("CODIGO_CLIENTE_REMESSA").IsNull() && bloqueio(v("CODIGO_CLIENTE_REMESSA"), &motivo) == "B" && motivo == 7)
      Recusa("Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está \"NEGATIVADO - INATIVO NA "
             "SEFAZ\"!",
             ui::mtError);
  }

  // 13: the client must be one of the representative's.
  if (Numero(Valor("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :C"
                   " AND CODIGO_REPRESENTANTE = :R AND DATA_EXCLUSAO IS NULL AND USUARIO_EXCLUSAO IS NULL",
                   {{"C", v("CODIGO_CLIENTE")}, {"R", v("CODIGO_REPRESENTANTE")}})) == 0)
    Recusa("Esse Cliente não é deste Representante!", ui::mtError);

  // 14: the price table's key from its number.
  {
    // The parameter query may be closed, empty or lack this column, and then price tables are
    // treated as shared. FindField has to be tested before FieldByName is used.
    const bool descentralizada =
        Q_Parametros.Active() && !Q_Parametros.IsEmpty() && Q_Parametros.FindField("TABELA_PRECO_DESCENTRALIZADA") &&
        Q_Parametros.FieldByName("TABELA_PRECO_DESCENTRALIZADA").AsInteger() == 1;
    // The typed number is turned into the key, with MIN choosing one when several tables share a
    // number. If table 10 has key 100 in company 1 and key 200 in company 2, the shared setting
    // gives 100 in both companies, while the decentralised one gives 200 in company 2.
    const db::Value chave = Valor(
        std::string("SELECT MIN(SEQUENCIAL_TABELA_PRECO) FROM TALVO_VEN.TABELA_PRECO WHERE TO_CHAR(NUMERO_TABELA) = :N") +
            (descentralizada ? " AND CODIGO_EMPRESA = :E" : ""),
        {{"N", db::Value(Texto(v("NUMERO_TABELA")))}, {"E", db::Value(empresaLista)}});
    // Stored before the two following checks, which test the block and the ownership of the table
    // by this key.
    f("SEQUENCIAL_TABELA_PRECO").SetAsFloat(Numero(chave));
  }

  // 15: a price table blocked by its own latest occurrence.
  if (Texto(Valor("SELECT SITUACAO FROM TALVO_VEN.OCORRENCIA_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T\n"
                  " ORDER BY DATA DESC, ID_OCORRENCIA_TABELA_PRECO DESC LIMIT 1",
                  {{"T", v("SEQUENCIAL_TABELA_PRECO")}})) == "B")
    Recusa("Não é possível realizar esta operação com uma Tabela Bloqueada!", ui::mtError);

  // 16: a table the user chose must be the representative's or the client's.
  if (d && d->B_TabelaPreco->Enabled() &&
      Numero(Valor("SELECT (SELECT COUNT(*) FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE\n"
                   "          WHERE SEQUENCIAL_TABELA_PRECO = :T AND CODIGO_REPRESENTANTE = :R)\n"
                   "     + (SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_TABELA_PRECO\n"
                   "          WHERE SEQUENCIAL_TABELA_PRECO = :T AND CODIGO_CLIENTE = :C) FROM DUAL",
                   {{"T", v("SEQUENCIAL_TABELA_PRECO")},
                    {"R", v("CODIGO_REPRESENTANTE")},
                    {"C", v("CODIGO_CLIENTE")}})) == 0)
    Recusa("Essa Tabela de Preço não pertence a este Representante!", ui::mtWarning);

  // 17, 19: the payment condition's key, and it must have instalments.
  f("SEQUENCIAL_CONDICAO_PAGAMENTO")
      .SetValue(BuscaCampo("TALVO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO",
                           db::Value(Texto(v("CODIGO_CONDICAO_PAGAMENTO")))));
  // 18: allowed for the client's situation in this company, with instalments.
  if (Numero(Valor("SELECT COUNT(*) FROM TALVO_FIN.CONDICAO_SITUACAO CS\n"
                   "  JOIN TALVO_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
                   " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO\n"
                   "   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :EMPRESA)\n"
                   "   AND EXISTS (SELECT 1 FROM TALVO_VEN.PARCELA_CONDICAO PC\n"
                   "                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO)",
                   {{"CLIENTE", v("CODIGO_CLIENTE")},
                    {"CONDICAO", v("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                    {"EMPRESA", v("CODIGO_EMPRESA")}})) == 0)
    Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError);
  if (Numero(Valor("SELECT COUNT(*) FROM TALVO_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C",
                   {{"C", v("SEQUENCIAL_CONDICAO_PAGAMENTO")}})) == 0)
    Recusa("Esta Condição de Pagamento não possui parcelas cadastradas !", ui::mtError);

  // 20: the condition must fit the price table's kind of price.
  if (Numero(Valor("SELECT COUNT(*) FROM TALVO_VEN.TABELA_PRECO T WHERE TO_CHAR(T.NUMERO_TABELA) = :N\n"
                   "   AND ((T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM TALVO_VEN.TABELA_PRECO_CONDICAO TC\n"
                   "          WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                   "            AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :C))\n"
                   "     OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PRECO IP\n"
                   "          WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                   "            AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :C))\n"
                   "     OR T.TIPO_PRECO = 'UN')",
                   {{"N", db::Value(Texto(v("NUMERO_TABELA")))}, {"C", v("SEQUENCIAL_CONDICAO_PAGAMENTO")}})) == 0)
    Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning);

  // 21: the payment kind, the client's own or the representative's.
  if (!Q_Parametros.Active() || Q_Parametros.IsEmpty() || !Q_Parametros.FindField("BUSCA_ESPECIE_COBRANCA_VENDA") ||
      Q_Parametros.FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").AsInteger() == 0) {
    // The payment kind is looked up among the client's own kinds only when the detail is open and
    // set to do so; otherwise the representative's list applies. A missing parameter row or column
    // leaves this check on, and a setting other than 0 switches it off.
    const bool doCliente = d && d->especie_pagamento_cliente != 0;
    // Two conditions must hold together: the kind is on the owner's list and the database package
    // allows it with the chosen payment condition. The condition's key was resolved in step 17, so
    // this query cannot be moved above that step.
    const db::Value n = Valor(
        std::string("SELECT COUNT(*) FROM ") +
            (doCliente ? "TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :DONO"
                       : "TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :DONO") +
            " AND ID_ESPECIE_COBRANCA = :ESPECIE"
            " AND TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(:ESPECIE, :CONDICAO) = 1",
        {{"DONO", doCliente ? v("CODIGO_CLIENTE") : v("CODIGO_REPRESENTANTE")},
         {"ESPECIE", v("ID_ESPECIE_COBRANCA")},
         {"CONDICAO", v("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
    if (Numero(n) == 0) {
      if (doCliente) {
        ui::MessageDlg("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de "
                       "Pagamento!",
                       ui::mtError, ui::mbOK);
        // On the client's path the field may be locked, so it is enabled and painted white before
        // it gets the focus; otherwise the user could not correct the refused kind. The detail is
        // known to exist here, because doCliente is true only with an open detail.
        d->DBEdit11->SetEnabled(true);
        d->DBEdit11->SetColor(QColor(Qt::white));
        Foca(d->DBEdit11);
        ui::Abort();
      }
      Recusa("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!",
             ui::mtError);
    }
  }

  // 22-23: the sales region's payment kinds and representatives.
  if (vFiltro_digitacao_pedido == "R") {
    const db::Value regiao = v("SEQUENCIAL_REGIAO_VENDA");
    // One text serves two counts: with ESPECIE 0 it counts all kinds registered for the region,
    // with another value just that kind. A region with no kinds restricts nothing. A region with
    // kinds 3 and 5 refuses an order with kind 4, since the first count is 2 and the second 0.
    const char* especies =
        "SELECT COUNT(*) FROM TALVO_FIN.REGIAO_ESPECIE_COBRANCA WHERE SEQUENCIAL_REGIAO_VENDA = :R\n"
        "   AND (:ESPECIE = 0 OR ID_ESPECIE_COBRANCA = :ESPECIE)";
    if (Numero(Valor(especies, {{"R", regiao}, {"ESPECIE", db::Value(0.0)}})) > 0 &&
        Numero(Valor(especies, {{"R", regiao}, {"ESPECIE", db::Value(Numero(v("ID_ESPECIE_COBRANCA")))}})) == 0)
      Recusa("Espécie de Cobrança não permitida para esta Região de Venda! ", ui::mtError);
    const bool serveRegiao =
        Numero(Valor("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_REPRESENTANTE RR\n"
                     "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE\n"
                     "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                     " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :R AND E.CODIGO_ENTIDADE = :AGENTE",
                     {{"R", regiao}, {"AGENTE", v("CODIGO_ENTIDADE_REPRESENTANTE")}})) > 0;
    const bool regiaoDoUsuario =
        Numero(Valor("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :R AND USUARIO = :U",
                     {{"R", regiao}, {"U", db::Value(Apara(usuario))}})) > 0;
    // With VISUALIZAR_PEDIDOS the agent must serve the region, and the user must be linked to it
    // too unless VISUALIZAR_REGIOES is also held. Without VISUALIZAR_PEDIDOS both links are
    // required. The separate branches exist to give the user the message that fits the missing
    // link.
    if (PermissaoUsuario("VISUALIZAR_PEDIDOS") != 0) {
      if (!serveRegiao) Recusa("Este agente não é permitido para a região do cliente!", ui::mtInformation);
      if (PermissaoUsuario("VISUALIZAR_REGIOES") == 0 && !regiaoDoUsuario)
        Recusa("Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as regiões "
               "de venda",
               ui::mtInformation);
    } else if (!serveRegiao || !regiaoDoUsuario) {
      Recusa("Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! ", ui::mtInformation);
    }
  }

  // 24: the category must be the agent's and/or the client's, and allowed for the order's company.
  bool retornoTerceiro = false;
  {
    const int filtro = static_cast<int>(
        Numero(BuscaCampo("TALVO_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA", db::Value(empresaLista))));
    // This clause is shared by both lists. PERMISSAO_EMPRESA null or 0 opens the category to all
    // companies, and 1 limits it to those in CATEGORIA_PEDIDO_EMPRESA. Any other value matches
    // neither branch, so the category is refused.
    const std::string empresaPermitida =
        "   AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR (CP.PERMISSAO_EMPRESA = 1 AND EXISTS\n"
        "        (SELECT 1 FROM TALVO_VEN.CATEGORIA_PEDIDO_EMPRESA CE\n"
        "          WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "            AND CE.CODIGO_EMPRESA = :EMPRESA)))\n";
    const std::string doAgente =
        "SELECT NVL(CP.RETORNO_BENEF_TERCEIRO, 0) RETORNO FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR\n"
        "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CR.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA\n" +
        empresaPermitida;
    const std::string doCliente =
        "SELECT NVL(CP.RETORNO_BENEF_TERCEIRO, 0) RETORNO FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE CC\n"
        "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CC.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE CC.CODIGO_CLIENTE = :CLIENTE AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA\n" +
        empresaPermitida;
    // Any other setting reads both lists, as 2 and 3 do.
    db::Query q(&DataModule_Library->Database1);
    // Setting 0 asks the agent's list and 1 the client's. Any other value joins the two with UNION
    // ALL, so being on one of the lists is enough; it does not require both.
    q.SQL().SetText(filtro == 0 ? doAgente : filtro == 1 ? doCliente : doAgente + " UNION ALL\n" + doCliente);
    // A list's own parameter is bound only when its SELECT is part of the text: setting 1 has no
    // REPRESENTANTE and setting 0 has no CLIENTE. The category and the company occur in either
    // list and are bound in all cases.
    if (filtro != 1) q.ParamByName("REPRESENTANTE").SetValue(v("CODIGO_REPRESENTANTE"));
    if (filtro != 0) q.ParamByName("CLIENTE").SetValue(v("CODIGO_CLIENTE"));
    q.ParamByName("CATEGORIA").SetValue(v("SEQUENCIAL_CATEGORIA_PEDIDO"));
    q.ParamByName("EMPRESA").SetValue(v("CODIGO_EMPRESA"));
    q.Open();
    if (q.IsEmpty())
      Recusa(filtro == 0   ? "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"
             : filtro == 1 ? "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!"
                           : "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  "
                             "Pedido!",
             ui::mtInformation);
    // Reading the first row is enough, because both lists are restricted to the same category and
    // so carry the same RETORNO. The flag decides whether check 26 asks for the owner's stock
    // room.
    retornoTerceiro = q.FieldByName("RETORNO").AsInteger() == 1;
  }

  // 25: the client, by its entity code, must be one of the agent's.
  if (Numero(Valor("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR\n"
                   "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
                   "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                   " WHERE E.CODIGO_ENTIDADE = :CLIENTE AND CR.CODIGO_REPRESENTANTE = :R\n"
                   "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL",
                   {{"CLIENTE", v("CODIGO_ENTIDADE_CLIENTE")}, {"R", v("CODIGO_REPRESENTANTE")}})) == 0)
    Recusa("Este Cliente não pertence ao Agente informado! ", ui::mtInformation);

  // 26: goods processed for their owner return to the owner's stock room.
  if (retornoTerceiro &&
      Numero(Valor("SELECT COUNT(*) FROM TALVO_MAT.V_ALMOXARIFADO WHERE ID_ENTIDADE_RELACIONADA = :E",
                   {{"E", v("CODIGO_ENTIDADE_CLIENTE")}})) == 0)
    Recusa("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro " +
               Texto(v("CODIGO_ENTIDADE_CLIENTE")) + " - " +
               Texto(Valor("SELECT NOME FROM TALVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :E",
                           {{"E", v("CODIGO_ENTIDADE_CLIENTE")}})),
           ui::mtError);

  // 27: a shipped order keeps the inbound-consistency setting of its category.
  if (!inserindo && mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
    const std::string situacao = Texto(v("SITUACAO_PED"));
    if (situacao == "Expedido" || situacao == "Em Expedição") {
      const db::Value antiga = f("SEQUENCIAL_CATEGORIA_PEDIDO").OldValue();
      const db::Value nova = v("SEQUENCIAL_CATEGORIA_PEDIDO");
      // A null setting is read as 0, so a category without the setting and one with 0 are
      // interchangeable. For a shipped order, moving from a category with 1 to one with 0 or null
      // is refused, and so is the reverse.
      auto consistencia = [&](const db::Value& categoria) {
        return Numero(Valor("SELECT NVL(GERA_CONSISTENCIA_ENTRADA, 0) FROM TALVO_VEN.CATEGORIA_PEDIDO\n"
                            " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                            {{"C", categoria}}));
      };
      if (consistencia(antiga) != consistencia(nova))
        Recusa("Não é permitido alterar a Categoria Pedido " + Texto(antiga) + " para categoria " + Texto(nova) +
                   ", pois divergem no parâmetro Gera Consistência Entrada.\rInforme uma categoria com o parâmetro "
                   "Gera Consistência Entrada, parametrizado conforme a categoria anterior, ou caso \rseja necessário "
                   "gere um novo pedido com a categoria desejada, e transfira as caixas expedidas pelo programa de "
                   "\"Exportação Produtos Expedidos\".",
               ui::mtInformation);
    }
  }

  // 28-30: credit, per-order limit and the maximum discounts.
  if (d) {
    // A new order is tested against the credit limit once it has a total; it starts at 0, so a
    // header saved before its items is not tested. An existing order is tested when its total,
    // client or category changes, which leaves other edits possible for a client already over the
    // limit.
    const bool testaCredito = inserindo ? Numero(v("VALOR_TOTAL")) != 0
                                        : mudou("VALOR_TOTAL") || mudou("CODIGO_CLIENTE") ||
                                              mudou("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (testaCredito && d->UltrapassouLimiteCredito(0, false)) {
      Caixa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", ".:: Advertência ::.",
            ui::MB_ICONWARNING | ui::MB_OK);
      ui::Abort();
    }
    // Unlike the credit limit, the limit per order is tested on each checked post with an open
    // detail, whatever was changed.
    if (d->UltrapassouLimitePedido(0)) {
      Caixa("Valor do Pedido Ultrapassou o limite por pedido do Cliente !", ".:: Advertência ::.",
            ui::MB_ICONWARNING | ui::MB_OK);
      ui::Abort();
    }
    // A maximum of 0 means that no maximum is set, for this and the two following discounts. The
    // maximum itself is allowed: with 5 as the limit, 5 passes and 5.01 is refused.
    if (d->promocional_ate != 0 && Numero(v("DESCONTO_PROMOCIONAL")) > d->promocional_ate)
      Recusa("O desconto promocional informado é maior que o desconto promocional máximo permitido.", ui::mtError);
    if (d->especial_ate != 0 && Numero(v("DESCONTO_ESPECIAL")) > d->especial_ate)
      Recusa("O desconto especial informado é maior que o desconto especial máximo permitido.", ui::mtError);
    if (d->financeiro_ate != 0 && Numero(v("DESCONTO_DUPLICATA")) > d->financeiro_ate)
      Recusa("O desconto financeiro informado é maior que o desconto financeiro máximo permitido.", ui::mtError);
  }

  // 31: the delivery place chosen in the detail.
  if (d) {
    // The lookup's key comes as text and is authoritative: it overwrites the field on the row, and
    // an empty choice clears it instead of keeping the former place.
    const std::string local = d->DBLookupComboBox2->KeyValue();
    if (local.empty())
      f("SEQUENCIAL_LOCAL_ENTREGA").Clear();
    else
      f("SEQUENCIAL_LOCAL_ENTREGA").SetAsFloat(db::StrToFloat(local));
  }

  // 32: the commercial section must be one of the client's.
  {
    // A client without commercial sections cannot keep one on the order, and a client that has
    // them may leave the field empty; in both cases the field is cleared, not refused. The refusal
    // concerns only a chosen section that belongs to someone else. Step 40 relies on the cleaned
    // value.
    const double secoes = Numero(Valor("SELECT COUNT(*) FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C",
                                       {{"C", v("CODIGO_CLIENTE")}}));
    if (secoes == 0 || Numero(v("ID_SECAO_COMERCIAL")) == 0) {
      f("ID_SECAO_COMERCIAL").Clear();
    } else if (Numero(Valor("SELECT COUNT(*) FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"
                            " AND ID_SECAO_COMERCIAL = :S",
                            {{"C", v("CODIGO_CLIENTE")}, {"S", v("ID_SECAO_COMERCIAL")}})) == 0) {
      Recusa("Seção inválida para o cliente informado !", ui::mtError);
    }
  }

  // 33: a category that validates SUFRAMA needs a valid registration.
  {
    // A row comes back only if the category validates SUFRAMA and the client has a registration
    // text. A client with a blank registration thus gives an empty result and passes; what is
    // tested is whether an existing registration has expired.
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG# 0263*/ C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA FROM TALVO_FIN.CLIENTE C, TALVO_VEN.CATEGORIA_PEDIDO CP\n"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA\n"
        "   AND NVL(CP.VALIDA_SUFRAMA, 0) = 1 AND TRIM(C.SUFRAMA) IS NOT NULL");
    q.ParamByName("CLIENTE").SetValue(v("CODIGO_CLIENTE"));
    q.ParamByName("CATEGORIA").SetValue(v("SEQUENCIAL_CATEGORIA_PEDIDO"));
    q.Open();
    // The registration is still good on its last day, since the server's date without time must be
    // greater to be refused. With validity 45000, an order posted on day 45000 passes and one on
    // 45001 does not.
    if (!q.IsEmpty() && std::floor(DataHoraServidor()) > q.FieldByName("DATA_VALIDADE_SUFRAMA").AsFloat()) {
      if (d) d->Categoria_OK = false;
      Recusa("A data de validade SUFRAMA deste cliente venceu dia " +
                 db::DateToStr(q.FieldByName("DATA_VALIDADE_SUFRAMA").AsDateTime()) + "!\r\n" +
                 "Atualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa.",
             ui::mtError);
    }
  }

  // 34: a platform order already grouped into a distribution order.
  if (!inserindo && d && !d->modifica_item && Numero(v("PEDIDO_PLATAFORMA")) == 1 &&
      Apara(Texto(LeConfiguracao("UTILIZA_PEDIDO_PLATAFORMA"))) == "1" &&
      Numero(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP\n"
                   "  JOIN TALVO_VEN.DISTRIBUICAO_PEDIDO DP ON DP.ID_DISTRIBUICAO_PEDIDO = IDP.ID_DISTRIBUICAO_PEDIDO\n"
                   " WHERE IDP.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                   "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA NS\n"
                   "                    WHERE NS.SEQUENCIAL_PEDIDO = DP.SEQUENCIAL_PEDIDO AND NS.SITUACAO = 'C')",
                   {{"PEDIDO", v("SEQUENCIAL_PEDIDO")}})) == 1)
    Recusa("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!", ui::mtError);

  // 35: an invoiced order whose electronic invoice left the typing state keeps its situation.
  if (!inserindo && mudou("SITUACAO")) {
    // P.SITUACAO is read from the stored row, which still has the old situation because the post
    // has not happened yet. Null means that the order was not invoiced or has no electronic
    // invoice, and the change goes through, as it does while the invoice is in situation "D".
    const db::Value situacao = Valor(
        "SELECT NFE.SITUACAO FROM TALVO_VEN.PEDIDO P\n"
        "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN TALVO_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SITUACAO = 'F' ORDER BY NS.SEQUENCIAL_NOTA_SAIDA LIMIT 1",
        {{"PEDIDO", v("SEQUENCIAL_PEDIDO")}});
    if (!situacao.IsNull() && situacao.AsString() != "D")
      Recusa("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!", ui::mtError);
  }

  // 36: an indirect export sale needs a known port of origin.
  if (d && d->Tab_Exp->TabVisible() && d->Q_Item_Pedido.Active() && !d->Q_Item_Pedido.IsEmpty() &&
      !v("SEQUENCIAL_PORTO").IsNull() &&
      Numero(BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "VENDA_EXPORTACAO_INDIRETA", "SEQUENCIAL_CATEGORIA_PEDIDO",
                        v("SEQUENCIAL_CATEGORIA_PEDIDO"))) > 0 &&
      Numero(Valor("SELECT COUNT(*) FROM TALVO_VEN.PORTO WHERE SEQUENCIAL_PORTO = :P", {{"P", v("SEQUENCIAL_PORTO")}})) ==
          0) {
    ui::MessageDlg("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por "
                   "favor verifique.",
                   ui::mtWarning, ui::mbOK);
    // The export page is brought to the front first, because a control on a hidden page cannot
    // take the focus.
    d->PageControl1->SetActivePage(d->Tab_Exp);
    Foca(d->DBEdit14);
    ui::Abort();
  }

  // 37-38: the taxpayer status of the client and of the shipment client.
  if ((inserindo || mudou("CODIGO_CLIENTE") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) && d &&
      d->ativaConsultaSEFAZ(Numero(v("SEQUENCIAL_CATEGORIA_PEDIDO")))) {
    // This call does more than read: it may query the tax service, record the reply and write a
    // block for the client. The guard around it keeps an ordinary edit from repeating the query
    // when neither client nor category changed.
    const std::string situacao = SituacaoSefazCliente(Numero(v("CODIGO_CLIENTE")), empresaLista);
    // An answer of "B" does not refuse this post, since the block checks ran earlier. The block
    // record it leaves behind is what check 11 finds on a later save, unless the payment kind is
    // "CT".
    f("SITUACAO_SINTEGRA").SetAsString(situacao);
    d->txtSituacaoConsultaSefaz->SetCaption(situacao == "H"   ? "HABILITADO"
                                            : situacao == "B" ? "NÃO HABILITADO - VENDA BLOQUEADA!"
                                                              : "Não foi possível consultar...");
    // The button is offered only for "N", when the query was inconclusive; a clear yes or a block
    // leaves it disabled.
    d->btnHabilitaPedido->SetEnabled(situacao == "N");
  }
  if (inserindo || mudou("CODIGO_CLIENTE_REMESSA") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
    ConsultaClienteNotaRemessaSituacaoSEFAZ();

  // 39: an order from the sales team's representatives names its team.
  if (vFiltro_digitacao_pedido == "E" && Texto(v("ORIGEM")) == "R" && Apara(Texto(v("CODIGO_EQUIPE_VENDA"))).empty())
    Recusa("Atenção! Informe a Equipe de Venda!", ui::mtWarning);

  // 40: the commercial agreement's discount.
  if (inserindo || mudou("CODIGO_EMPRESA") || mudou("CODIGO_CLIENTE") || mudou("CODIGO_REPRESENTANTE") ||
      mudou("ID_ESPECIE_COBRANCA") || mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") || mudou("ID_SECAO_COMERCIAL")) {
    // The query is closed before its parameters change and opened again to read the agreement for
    // the new values. It must stay after steps 17 and 32, which settle the payment condition's key
    // and the section used here.
    Q_AcordoComercial.Close();
    Q_AcordoComercial.ParamByName("CODIGO_EMPRESA").SetValue(v("CODIGO_EMPRESA"));
    Q_AcordoComercial.ParamByName("CODIGO_CLIENTE").SetValue(v("CODIGO_CLIENTE"));
    Q_AcordoComercial.ParamByName("CODIGO_REPRESENTANTE").SetValue(v("CODIGO_REPRESENTANTE"));
    Q_AcordoComercial.ParamByName("SEQ_ESPECIE_COBRANCA").SetValue(v("ID_ESPECIE_COBRANCA"));
    Q_AcordoComercial.ParamByName("SEQ_CONDICAO_PAGAMENTO").SetValue(v("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    Q_AcordoComercial.ParamByName("ID_SECAO_COMERCIAL").SetAsFloat(Numero(v("ID_SECAO_COMERCIAL")));
    Q_AcordoComercial.Open();
    // Without a matching agreement both discount fields are cleared, so an order moved to another
    // client or condition does not carry the former agreement's discount along.
    if (Q_AcordoComercial.IsEmpty()) {
      f("CONDICAO_DESCONTO_VALOR").Clear();
      f("CONDICAO_DESCONTO_ACRESCER").Clear();
    } else {
      f("CONDICAO_DESCONTO_VALOR").SetValue(Q_AcordoComercial.FieldByName("CONDICAO_DESCONTO_VALOR").Value());
      f("CONDICAO_DESCONTO_ACRESCER").SetValue(Q_AcordoComercial.FieldByName("CONDICAO_DESCONTO_ACRESCER").Value());
    }
  }

  // 41: a category that needs the return invoice.
  if (d && v("NOTA_DEVOLUCAO").IsNull() && d->pnlNotaDevolucao->Visible()) {
    ui::MessageDlg("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!",
                   ui::mtError, ui::mbOK);
    Foca(d->DBNotaDevolucao);
    ui::Abort();
  }

  // 42: the region's sales sector.
  if (Numero(v("SEQUENCIAL_REGIAO_VENDA")) != 0)
    f("SEQUENCIAL_SETOR_VENDA")
        .SetValue(BuscaCampo("TALVO_FIN.REGIAO_VENDA", "SEQUENCIAL_SETOR_VENDA", "SEQUENCIAL_REGIAO_VENDA",
                             v("SEQUENCIAL_REGIAO_VENDA")));

  // 43: switching the store distribution off drops its rows.
  const double redeAntes = inserindo ? 0 : Numero(f("DISTRIBUICAO_REDE").OldValue());
  // Only the step from 1 to 0 deletes the rows. A new order has no earlier value and counts as 0,
  // so it deletes nothing, and an order whose distribution stays on keeps its rows.
  if (Numero(v("DISTRIBUICAO_REDE")) == 0 && redeAntes == 1)
    Sessao().ExecuteWith(
        "DELETE FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN\n"
        "  (SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO)",
        {{"PEDIDO", v("SEQUENCIAL_PEDIDO")}});

  // 44: the export layouts need a delivery date.
  const double layout = Numero(BuscaCampo("TALVO_VEN.PARAMETROS", "LAYOUT_EXPORTACAO_DADOS", "CODIGO_EMPRESA",
                                          db::Value(empresaLista)));
  if ((layout == 3 || layout == 5) && v("DATA_ENTREGA").IsNull()) {
    ui::MessageDlg("É necessário informar a data de entrega!", ui::mtInformation, ui::mbOK);
    if (d) {
      // Ticking the box also has an effect after the save: MainTableAfterPost tests the delivery
      // date against the limit only while CheckBox1 is checked.
      d->CheckBox1->SetChecked(true);
      Foca(d->TolvakDBDateTimeEdit1);
    }
    ui::Abort();
  }

  // 45-46: client and agent must be active.
  if (Numero(v("CODIGO_CLIENTE")) != 0) {
    // EntidadeAtiva works with the entity's key, not the client code, so the code is first
    // translated. The agent below goes through REPRESENTANTE in the same way. A code of 0 skips
    // the test for that party.
    const db::Value id = BuscaCampo("TALVO_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", v("CODIGO_CLIENTE"));
    if (EntidadeAtiva(Numero(id)) != 1)
      Recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError);
  }
  if (Numero(v("CODIGO_REPRESENTANTE")) != 0) {
    const db::Value id =
        BuscaCampo("TALVO_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE", v("CODIGO_REPRESENTANTE"));
    if (EntidadeAtiva(Numero(id)) != 1)
      Recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError);
  }

  // 47: freight is charged to the client only with modality 0 or 3.
  if (modalidade != 0 && modalidade != 3 && Numero(v("COBRAR_FRETE_VENDA")) == 1)
    Recusa("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ", ui::mtError);
}

// --- after the post: the delivery-date limit --------------------------------------------------

db::TDateTime TF_DigitacaoPedido::LimiteEntrega(double empresa, db::TDateTime emissao) {
  // Computes the last delivery day allowed for an order issued on the given day. The number of
  // days and the way of counting them are both company parameters, and MainTableAfterPost compares
  // the delivery date with the result.
  const db::Value dias = BuscaCampo("TALVO_VEN.PARAMETROS", "DIAS_MAXIMO_ENTREGA", "CODIGO_EMPRESA", db::Value(empresa));
  const db::Value tipo =
      BuscaCampo("TALVO_VEN.PARAMETROS", "TIPO_DIAS_MAXIMO_ENTREGA", "CODIGO_EMPRESA", db::Value(empresa));
  const int n = static_cast<int>(Numero(dias));
  db::TDateTime limite = std::floor(emissao);
  // Any type other than "U" counts calendar days: an issue on 45000 with 10 days gives 45010. The
  // time of the issue date has already been dropped, so the limit is a whole day.
  if (Texto(tipo) != "U") return limite + n;
  // For working days the date moves one day at a time and the database adjusts each step, so that
  // each day off met on the way is accounted for. If it moves a Saturday to Monday, an issue on
  // Friday with 2 days goes to Monday and then Tuesday. Adding 2 first and adjusting once would
  // end on Monday.
  for (int i = 0; i < n; ++i)
    limite = Numero(Valor("SELECT TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:E, :D) FROM DUAL",
                          {{"E", db::Value(empresa)}, {"D", db::Value(limite + 1)}}));
  return limite;
}

void TF_DigitacaoPedido::MainTableAfterPost(db::DataSet& ds) {
  // This consumes the flag that made MainTableBeforePost skip its checks. The inherited handling
  // and the detail's updates are skipped for such a post as well.
  if (vSelecao) {
    vSelecao = false;
    return;
  }
  TF_EntryGrid5::MainTableAfterPost(ds);
  TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
  if (!d) return;
  // Once the order is stored, these two controls are locked. Check 16 tests whether B_TabelaPreco
  // is enabled, so while it stays disabled, later saves do not repeat the test that the price
  // table belongs to the representative or the client.
  d->DBEdit5->SetEnabled(false);
  d->B_TabelaPreco->SetEnabled(false);
  if (d->CheckBox1->Checked()) {
    const double empresa = ds.FieldByName("CODIGO_EMPRESA").AsFloat();
    const db::TDateTime emissao = std::floor(ds.FieldByName("DATA_EMISSAO").AsFloat());
    const db::TDateTime limite = LimiteEntrega(empresa, emissao);
    const db::Field& entrega = ds.FieldByName("DATA_ENTREGA");
    // An order without a delivery date is treated as delivered on its issue day, which is within
    // the limit when the parameter is 0 or more.
    const db::TDateTime dia = entrega.IsNull() ? emissao : std::floor(entrega.AsFloat());
    // Both ends are allowed. With issue day 45000 and a limit of 45010, deliveries from 45000 to
    // 45010 pass, while 45011 is too late and 44999 lies before the issue; both failures give the
    // same message.
    if (dia > limite || emissao > dia) {
      // LimiteEntrega returns only the date, so the parameters are read again here to word the
      // message.
      const db::Value dias =
          BuscaCampo("TALVO_VEN.PARAMETROS", "DIAS_MAXIMO_ENTREGA", "CODIGO_EMPRESA", db::Value(empresa));
      const db::Value tipo =
          BuscaCampo("TALVO_VEN.PARAMETROS", "TIPO_DIAS_MAXIMO_ENTREGA", "CODIGO_EMPRESA", db::Value(empresa));
      Recusa("Data de Entrega ultrapassou o limite permitido de " + Texto(dias) + " dias" +
                 (Texto(tipo) == "U" ? " úteis" : "") +
                 "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!",
             ui::mtError);
    }
  } else {
    // The first control that can take the focus gets it, in this order of preference, and the loop
    // ends there. It runs only when CheckBox1 is not checked.
    for (ui::Control* c : std::initializer_list<ui::Control*>{d->DBEdit1, d->dbEquipeVenda, d->Panel_AgenteCliente,
                                                              d->PageControl1})
      if (c->CanFocus()) {
        Foca(c);
        break;
      }
  }
  vSelecao = false;
}

// --- taxpayer status ------------------------------------------------------------------------

std::string TF_DigitacaoPedido::SituacaoSefazCliente(double codigoCliente, double codigoEmpresa) {
  // The result is one letter: "H" may buy, "B" was found irregular and has just been blocked, "N"
  // could not be determined. The try block covers the database work too, so a failed insert also
  // ends in "N" and does not interrupt the order's save.
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText("SELECT /*PRG# 0263*/ CGC, UF, TIPO_PESSOA FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C");
    q.ParamByName("C").SetAsFloat(codigoCliente);
    q.Open();
    // Only persons of type "J" are queried. Others, and a client code that is not found, count as
    // able to buy without a query or a record.
    if (q.IsEmpty() || q.FieldByName("TIPO_PESSOA").AsString() != "J") return "H";
    const std::string cnpj = q.FieldByName("CGC").AsString();
    std::string xml;
    // ConsultaCNPJ is a replaceable function that may be unset; that case gives -1 and is handled
    // like a failed connection. The reply document comes back through xml and is stored with the
    // occurrence.
    const int codigo = ConsultaCNPJ ? ConsultaCNPJ(cnpj, q.FieldByName("UF").AsString(), codigoEmpresa, xml) : -1;
    // Only a real reply is recorded: no registration found or no
    // connection (-1) says nothing about the client.
    if (codigo != 0 && codigo != 1 && codigo != 2) return "N";
    // The day in the file name comes from the workstation's clock, while the record's own dates
    // come from the database through SYSDATE. The name is the CNPJ followed by eight digits for
    // day, month and year.
    const QString dia = QDate::currentDate().toString("ddMMyyyy");
    Sessao().ExecuteWith(
        "INSERT INTO TALVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, DATA_CRIACAO,\n"
        "  TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, NOME_ARQUIVO, ARQUIVO)\n"
        "VALUES (TALVO_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :C, SYSDATE, SYSDATE, 'Z', 0, 'Consulta Automática Sefaz',\n"
        "  USER, :ARQUIVO, :XML)",
        {{"C", db::Value(codigoCliente)},
         {"ARQUIVO", db::Value(cnpj + dia.toStdString() + ".xml")},
         {"XML", db::Value(xml)}});
    // Among the recorded replies only 1 blocks the client; 0 and 2 both count as able to buy.
    if (codigo != 1) return "H";
    // Type "B" and reason 7 must stay in step with their readers: check 11 looks for the "B",
    // check 12 for "B" together with reason 7, and the shipment panel counts the records with
    // reason 7.
    Sessao().ExecuteWith(
        "INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE,\n"
        "  USUARIO, TIPO_MOTIVO)\n"
        "VALUES (TALVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :C,\n"
        "  USER, 7)",
        {{"C", db::Value(codigoCliente)}});
    return "B";
  } catch (const std::exception&) {
    return "N";
  }
}

void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ() {
  TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
  const db::Value remessa = MainTable.FieldByName("CODIGO_CLIENTE_REMESSA").Value();
  const db::Value categoria = MainTable.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value();
  // Both a shipment client and a category are needed, because the category decides whether a
  // shipment invoice is issued at all.
  if (Numero(remessa) > 0 && Numero(categoria) > 0) {
    const double gera = Numero(BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "GERAR_NOTA_REMESSA",
                                          "SEQUENCIAL_CATEGORIA_PEDIDO", categoria));
    // The service is asked only if the category issues a shipment invoice, the detail is open and
    // the query is active for the category. In all other cases the status is cleared, so a result
    // for an earlier client or category does not remain on the order.
    if (gera == 1 && d && d->ativaConsultaSEFAZ(Numero(categoria)))
      MainTable.FieldByName("SITUACAO_SEFAZ_REMESSA")
          .SetAsString(SituacaoSefazCliente(Numero(remessa), static_cast<double>(EmpresaEscolhida())));
    else
      MainTable.FieldByName("SITUACAO_SEFAZ_REMESSA").Clear();
    // This comes after the query so that a block it has just recorded is counted. Any record with
    // reason 7 shows the panel, even an older one, unlike check 12, which looks at the latest
    // record.
    if (d)
      d->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(
          Numero(Valor("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C"
                       " AND TIPO_MOTIVO = 7",
                       {{"C", remessa}})) > 0);
    return;
  }
  MainTable.FieldByName("SITUACAO_SEFAZ_REMESSA").Clear();
  if (d) d->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
}

// --- reserved invoice number ----------------------------------------------------------------

void TF_DigitacaoPedido::geraRegistroNumeroReservado() {
  const db::Value pedido = MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value();
  const db::Value numero = MainTable.FieldByName("NUMERO_RESERVADO_NOTA").Value();
  const db::Value serie = MainTable.FieldByName("SERIE_RESERVADO_NOTA").Value();
  db::Database& base = DataModule_Library->Database1;
  // The check and the insert run under the write lock of one transaction, so
  // two workstations cannot reserve the same number; the caller's save
  // normally holds that transaction already.
  const bool propria = !base.InTransaction();
  // A transaction is opened only if none is running. When the caller already holds one, the commit
  // and the rollback are left to it, so that the reservation stands or falls with the order's
  // save.
  if (propria) base.StartTransaction();
  try {
    // The lock comes before the search: if two workstations searched first, both could find the
    // number free and both insert it. It lasts until the transaction ends, so a second workstation
    // waits here and then sees the first one's reservation.
    Sessao().Execute("LOCK TABLE TALVO_MAT.INUTILIZACAO_NFE IN EXCLUSIVE MODE");
    // The order's former reservation is dropped first, so changing the number from 100 to 101
    // leaves just 101 reserved, and saving the same number again does not create a second row.
    // With an empty or zero number nothing is inserted afterwards, which frees the old one.
    Sessao().ExecuteWith("DELETE FROM TALVO_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                         {{"PEDIDO", pedido}});
    if (!numero.IsNull() && Numero(numero) != 0) {
      db::Query q(&base);
      // A number is taken when another order holds it in the same series; the same number in a
      // different series does not conflict. The reason stored with the found row is shown in the
      // refusal.
      q.SQL().SetText(
          "SELECT /*PRG# 0263*/ MOTIVO FROM TALVO_MAT.INUTILIZACAO_NFE\n"
          " WHERE SERIE = :SERIE AND NUMERO_INICIAL = :NUMERO AND SEQUENCIAL_PEDIDO <> :PEDIDO");
      q.ParamByName("SERIE").SetValue(serie);
      q.ParamByName("NUMERO").SetValue(numero);
      q.ParamByName("PEDIDO").SetValue(pedido);
      q.Open();
      if (!q.IsEmpty())
        Recusa("Numeração de Nota Fiscal Reservada não permitida! " + Texto(q.FieldByName("MOTIVO").Value()) +
                   "! Verifique!",
               ui::mtWarning);
      const double id = ProximaSequencia("TALVO_MAT.sq_inutilizacao_nfe");
      // The table holds ranges of numbers; a reservation is a range of one, so the same number is
      // given as first and last. The reason names the order, and that is the text another order
      // sees when it tries to take this number.
      Sessao().ExecuteWith(
          "INSERT INTO TALVO_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO,\n"
          "  USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO)\n"
          "VALUES (:ID, :SERIE, :NUMERO, :NUMERO, :MOTIVO, USER, SYSDATE, :EMPRESA, :PEDIDO)",
          {{"ID", db::Value(id)},
           {"SERIE", serie},
           {"NUMERO", numero},
           {"MOTIVO", db::Value("Numeração Reservada para o Pedido " + Texto(pedido))},
           {"EMPRESA", MainTable.FieldByName("CODIGO_EMPRESA").Value()},
           {"PEDIDO", pedido}});
    }
    if (propria) base.Commit();
  } catch (...) {
    // Rolling back also restores the earlier reservation deleted above, so a refused change leaves
    // the old number in place. A transaction of the caller is left open for the caller to undo.
    if (propria && base.InTransaction()) base.Rollback();
    // The exception must go on: it is what stops the post in MainTableBeforePost, for a refusal as
    // well as for a database error.
    throw;
  }
}
