// TF_Faturamento: the rules every post of a load-list row passes, and the
// actions of the billing tab that open the load-list detail (closing and
// freight entry), the merchant distribution and the orders of a load list.
#include <algorithm>
#include <cmath>
#include <memory>

#include <QString>

#include "billing/U_Faturamento.h"
#include "billing/U_DistribuicaoMarchant.h"
#include "billing/U_Faturamento_Detalhe.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Null becomes empty text, so the comparisons and empty() tests further down treat a null column
// and an empty one alike.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }


// Null counts as zero, which matters wherever zero is a real code: a row without
// CODIGO_MODALIDADE_FRETE is handled as modality 0.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Shows the message, then aborts the running action. Callers put no return after it and count on
// ui::Abort not coming back: the vehicle rule, for instance, reads a column right after the branch
// for a missing row.
void Aviso(const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// Accepts null. Errors are swallowed so that a focus problem cannot replace the abort that callers
// issue next; that abort stays outside this try for the same reason.
void Foca(ui::Control* c) {
  try {
    if (c && c->Enabled() && c->CanFocus()) c->SetFocus();
  } catch (...) {
    // a control that cannot take the focus leaves it where it is
  }
}

}  // namespace

// --- CT-e order -----------------------------------------------------------------------

TVerificacaoPedidoCTe VerificaPedidoCTe(const db::Value& idCtePedido, const db::Value& transportadora) {
  // The outer join keeps the order row when its sender has no carrier record. Such an order is
  // then reported as having a different carrier, not as unregistered.
  db::Statement q = Sessao().Prepare(
      "SELECT /*PRG# 4407*/ C.SITUACAO, T.SEQUENCIAL_TRANSPORTADORA,"
      "       TALVO_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(C.ID_CTE_PEDIDO) SALDO"
      "  FROM TALVO_FIS.CTE_PEDIDO C"
      "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = C.ID_REMETENTE"
      " WHERE C.ID_CTE_PEDIDO = :ID_CTE_PEDIDO");
  q.BindAll({{"ID_CTE_PEDIDO", idCtePedido}});
  if (!q.Step()) return {"Atenção! Pedido CT-e não cadastrado.", false};
  const std::string situacao = Texto(q.Column(0));
  const db::Value emitente = q.Column(1);
  const double saldo = Numero(q.Column(2));
  // The order of the tests decides which message the user sees: a carrier mismatch is reported
  // before a closed, cancelled or used-up order. A null on either side counts as a mismatch.
  if (emitente.IsNull() || transportadora.IsNull() || emitente.AsFloat() != transportadora.AsFloat())
    return {"Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.", true};
  if (situacao == "F") return {"Atenção! O Pedido CT-e informado já está Fechado.", true};
  if (situacao == "C") return {"Atenção! O Pedido CT-e informado foi Cancelado.", true};
  // A null balance reads as zero and is refused too.
  if (saldo <= 0) return {"Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", false};
  // An empty message means the order passed; the save rule tests only the message and ignores the
  // flag.
  return {};
}

// --- save rules of a load-list row ----------------------------------------------------------

bool TF_Faturamento::TransportadoraTerceira(double sequencialTransportadora) {
  // Answers two questions in one read: the transport-document flag, and how many companies of the
  // group share the carrier's tax number. Both numbers go through SO_NUMERO before they are
  // compared, and a company without CNPJ is matched by its CGC.
  db::Statement q = Sessao().Prepare(
      "SELECT NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0),"
      "       (SELECT COUNT(*) FROM TALVO_FIS.EMPRESA E"
      "         WHERE TALVO.SO_NUMERO(NVL(E.CNPJ, E.CGC)) = TALVO.SO_NUMERO(T.CGC))"
      "  FROM TALVO_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = :seq");
  q.BindAll({{"seq", sequencialTransportadora}});
  if (!q.Step()) {
    // Resets the member so that the flag of a previously checked carrier does not linger. An
    // unknown carrier counts as third party, but with the flag at 0 the save rule does not demand
    // a CT-e order for it.
    transp_conhecimento_tr = 0;
    return true;
  }
  // Side effect that callers depend on: the flag is left in this member, and Q_RomaneioBeforePost
  // reads it straight after the call.
  transp_conhecimento_tr = Numero(q.Column(0));
  return q.Column(1).AsInteger() == 0;
}

// Runs the rules from top to bottom; the first one that fails shows its message and aborts, and a
// normal return lets the post go on. Besides checking, it writes to the row: it may clear
// ID_TIPO_OPERACAO_TRANSP and sets or clears ID_SETOR_ENTREGA. Several rules apply only while the
// detail form exists, or only while grava_romaneio is set.
void TF_Faturamento::Q_RomaneioBeforePost(db::DataSet& ds) {
  auto campo = [&ds](const char* nome) -> db::Field& { return ds.FieldByName(nome); };
  // A column missing from the dataset reads as null here, so a rule can name a column that the
  // current query does not bring.
  auto valor = [&ds](const char* nome) {
    const db::Field* f = ds.FindField(nome);
    return f ? f->Value() : db::Value();
  };
  TF_Faturamento_Detalhe_Romaneio* detalhe = F_Faturamento_Detalhe_Romaneio;
  const double romaneio = Numero(valor("SEQUENCIAL_ROMANEIO"));
  const double modalidade = Numero(valor("CODIGO_MODALIDADE_FRETE"));
  // Modalities 2 and 9 switch off the carrier, weighing, delivery sector, CT-e and active-entity
  // rules. A null modality reads as 0 and so keeps them on.
  const bool transporte = modalidade != 2 && modalidade != 9;
  const std::string lacreNovo = Apara(Texto(valor("NUMERO_LACRE")));
  // The value before the edit lets the seal rules react to a change instead of firing at every
  // save of a row that is already sealed.
  const std::string lacreVelho = Apara(Texto(campo("NUMERO_LACRE").OldValue()));

  // A seal needs the freight closed first when freight is being edited.
  if (grava_romaneio && frete && lacreNovo != lacreVelho && !lacreNovo.empty() &&
      Apara(Texto(valor("USUARIO_LIBERACAO_FATURAMENTO"))).empty())
    Aviso("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", ui::mtWarning);

  // Transport operation type, only with the multi-CT-e integration.
  if (detalhe && grava_romaneio && ds.FindField("ID_TIPO_OPERACAO_TRANSP")) {
    // With the integration off, any value is wiped, so the row never stores a type the integration
    // did not ask for. With it on, null, zero and negative values are refused.
    if (ParametroInteiro("ATIVAR_INTEGRACAO_MULTI_CTE") != 1)
      campo("ID_TIPO_OPERACAO_TRANSP").Clear();
    else if (Numero(valor("ID_TIPO_OPERACAO_TRANSP")) <= 0)
      Aviso("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.", ui::mtInformation);
  }

  // Marking the row on the grid is all such a post does.
  if (const db::Field* sel = ds.FindField("SELECAO_EDOC")) {
    // Null is compared separately because Numero turns it into 0: going from null to 0 would
    // otherwise look like no change. The rules above this return also run for a post that marks
    // the row; those below do not.
    if (Numero(sel->Value()) != Numero(sel->OldValue()) || sel->Value().IsNull() != sel->OldValue().IsNull()) return;
  }

  if (detalhe) {
    if (grava_romaneio) {
      // Applies only when a seal is entered for the first time. Replacing an existing seal, or
      // removing it, does not run this query.
      if (lacreVelho.empty() && !lacreNovo.empty()) {
        // An order whose EXPEDIDO is null counts as still open.
        const int64_t abertos =
            Sessao()
                .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(EXPEDIDO, 0) = 0",
                            {{"r", romaneio}})
                .AsInteger();
        if (abertos > 0) {
          Application->MessageBox("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não "
                                  "foram encerrados na Expedição. Por favor, verifique!",
                                  ".:: Advertência ::.", ui::MB_ICONEXCLAMATION);
          // The focus has to move before the abort, since nothing after ui::Abort runs.
          Foca(detalhe->dbeLacre);
          ui::Abort();
        }
      }
      if (transporte && valor("SEQUENCIAL_TRANSPORTADORA").IsNull())
        Aviso("É necessário selecionar a Transportadora !", ui::mtError);
      // The sign is dropped, so -5 hooks are checked as 5. Null or zero skips the whole hook
      // check.
      const double ganchos = std::fabs(Numero(valor("QUANTIDADE_GANCHO")));
      if (ganchos != 0) {
        // Bone-in meat shipped: the pieces of items without boxes, then the boxes.
        const char* base =
            "  FROM TALVO_VEN.ITEM_PEDIDO IP"
            "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
            "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
            " WHERE P.SEQUENCIAL_ROMANEIO = :r AND P.EXPEDIDO = 1 AND IP.EXPEDIDO = 1"
            "   AND PR.TIPO_CLASSIFICACAO = 'CCO'";
        // This tail is shared by both queries, so pieces and boxes are taken from the same shipped
        // items; here one more condition is appended to its WHERE. The sum is null when nothing
        // matches, and Numero makes that 0.
        const double pecas = Numero(Sessao().QueryValue(
            std::string("SELECT SUM(IP.QUANTIDADE_EXPEDIDO)") + base +
                " AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
                "                  WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)",
            {{"r", romaneio}}));
        // Each ITEM_PEDIDO_LOTE row counts as one box, whatever quantity the item has.
        const double caixas = Numero(Sessao().QueryValue(
            std::string("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN (SELECT IP.SEQUENCIAL_ITEM_PEDIDO") +
                base + ") I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
            {{"r", romaneio}}));
        if (pecas <= 0 && caixas <= 0)
          Aviso("Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui carregamento "
                "de carne com osso!",
                ui::mtError);
        // Pieces and boxes are not added up: boxes set the limit only when there are no pieces.
        // With 40 pieces and 12 boxes the limit is 40; with 0 pieces and 12 boxes it is 12, so 12
        // hooks pass and 13 are refused.
        const double carregado = pecas > 0 ? pecas : caixas;
        if (ganchos > carregado)
          Aviso("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (" +
                    db::FloatToStr(carregado) + ")!",
                ui::mtError);
      }
      if (transporte && ParametroInteiro("SOLICITA_PLACA_EXPEDICAO") == 1 && valor("ID_PESAGEM").IsNull()) {
        Application->MessageBox("É necessário informar uma pesagem para este romaneio.", "Faturamento",
                                ui::MB_ICONSTOP);
        ui::Abort();
      }
    }

    // The id is derived again from the sector code at each save, so the two columns stay in step.
    // Without transport or without a code it is cleared, which keeps an old id from surviving.
    if (ds.FindField("ID_SETOR_ENTREGA")) {
      const db::Value setor = valor("CODIGO_SETOR_ENTREGA");
      if (transporte && !setor.IsNull())
        campo("ID_SETOR_ENTREGA")
            .SetValue(BuscaCampo("talvo_ven.setor_entrega", "id_setor_entrega", "codigo_setor_entrega", setor));
      else
        campo("ID_SETOR_ENTREGA").Clear();
    }

    const db::Value cte = valor("ID_CTE_PEDIDO");
    const db::Value transportadora = valor("SEQUENCIAL_TRANSPORTADORA");
    // The order of these conditions matters. The null test guards AsFloat, and
    // TransportadoraTerceira must run before transp_conhecimento_tr is read, because that call
    // fills it.
    if (detalhe->Visible() && transporte && !transportadora.IsNull() &&
        TransportadoraTerceira(transportadora.AsFloat()) && transp_conhecimento_tr == 1 && cte.IsNull()) {
      ui::MessageDlg("Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\r\n"
                     "É necessário informar o Pedido CT-e. ",
                     ui::mtInformation, ui::mbOK);
      Foca(detalhe->edtPedidoCTe);
      ui::Abort();
    }
    // A filled CT-e order is verified even when the carrier does not require one. If the carrier
    // is null, the verification answers with the mismatch message.
    if (transporte && !cte.IsNull()) {
      const TVerificacaoPedidoCTe v = VerificaPedidoCTe(cte, transportadora);
      if (!v.mensagem.empty()) {
        ui::MessageDlg(v.mensagem, ui::mtInformation, ui::mbOK);
        Foca(detalhe->edtPedidoCTe);
        ui::Abort();
      }
    }
  }

  // The warehouse's return invoice.
  if (Texto(valor("LOCAL_EXPEDICAO")) == "A" && !valor("SEQUENCIAL_NOTA_ENTRADA").IsNull()) {
    // The count is above zero only if the invoice's supplier and the warehouse's administrator are
    // the same entity and no other load list uses the invoice. Leaving out the row's own number
    // lets a load list that already holds the invoice be saved again.
    const int64_t ok =
        Sessao()
            .QueryValue(
                "SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA NE"
                "  JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"
                "  JOIN TALVO_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = :armazem"
                "  JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = AE.ID_ENTIDADE AND EN.ID_ENTIDADE = F.ID_ENTIDADE"
                " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :nota"
                "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_NOTA_ENTRADA = :nota"
                "                      AND R.SEQUENCIAL_ROMANEIO <> :romaneio)",
                {{"armazem", valor("ID_ARMAZEM_EXPORTACAO")},
                 {"nota", valor("SEQUENCIAL_NOTA_ENTRADA")},
                 {"romaneio", romaneio}})
            .AsInteger();
    if (ok == 0)
      Aviso("Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada a outro Romaneio! ",
            ui::mtError);
  }

  // A freight change needs a justification of more than 15 characters.
  if (GravandoFreteRomaneio &&
      QString::fromStdString(Apara(Texto(valor("JUSTIFICATIVA_ALTERACAO_FRETE")))).trimmed().size() <= 15)
    Aviso("É Necessário informar uma Justificativa maior que 15 caracteres", ui::mtWarning);

  // Transport parties must be active entities.
  if (transporte) {
    struct Parte {
      const char* codigo;
      const char* nome;
      const char* sqlEntidade;
      const char* mensagem;
    };
    // Code column, name column, entity lookup and message for each party. MAX makes the employee
    // lookups return exactly one row, null when the code is unknown.
    static const Parte partes[] = {
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL",
         "SELECT ID_ENTIDADE FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :c",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_MOTORISTA", "MOTORISTA_NOME",
         "SELECT MAX(ID_ENTIDADE) FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :c",
         "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
         "SELECT MAX(ID_ENTIDADE) FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :c",
         "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
         "SELECT MAX(ID_ENTIDADE) FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :c",
         "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
    };
    // The first inactive party stops the save, so the order of the table is the order in which
    // messages appear.
    for (const Parte& p : partes) {
      const db::Value codigo = valor(p.codigo);
      // A party is checked only when it has a nonzero code and a filled name; a code whose name
      // column is empty or absent is passed over.
      if (codigo.IsNull() || codigo.AsFloat() == 0 || Apara(Texto(valor(p.nome))).empty()) continue;
      const db::Value entidade = Sessao().QueryValue(p.sqlEntidade, {{"c", codigo}});
      // A code that leads to no entity is passed on as 0.
      if (EntidadeAtiva(Numero(entidade)) == 0) Aviso(p.mensagem, ui::mtError);
    }
  }

  // The vehicle must exist and be active.
  const db::Value veiculo = valor("CODIGO_VEICULO");
  // A row without a vehicle passes.
  if (!veiculo.IsNull()) {
    db::Statement q =
        Sessao().Prepare("SELECT ATIVO_INATIVO FROM TALVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :c");
    q.BindAll({{"c", veiculo}});
    if (!q.Step()) Aviso("Atenção! Veículo não localizado. Verifique!", ui::mtWarning);
    // Anything other than "A" is refused, including a null status, which reads as empty text.
    if (Texto(q.Column(0)) != "A") Aviso("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning);
  }
}

// --- closing, freight, distribution, orders -----------------------------------------------

bool TF_Faturamento::RomaneioOrdemTransferenciaAbate(double sequencialRomaneio) {
  // A load list tied to a transfer order was closed by that process and must not be closed by
  // hand. The message is shown here, but stopping is left to the caller, which has to act on the
  // true result.
  const int64_t n = Sessao()
                        .QueryValue("SELECT COUNT(*) FROM TALVO_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_ROMANEIO = :r",
                                    {{"r", sequencialRomaneio}})
                        .AsInteger();
  if (n == 0) return false;
  ui::MessageDlg("Operação Não Permitida, Romaneio Fechado Automaticamente através do processo Ordem de Transferência "
                 "Abate",
                 ui::mtInformation, ui::mbOK);
  return true;
}

bool TF_Faturamento::GrupoTemItensExpedidos(double sequencialRomaneio) {
  // Looks at the whole group: a load list belongs to its master, or to itself when it has none. If
  // 10 has no master and 11 has master 10, asking for 10 covers the items of both. One item with
  // any of the three quantities above zero is enough.
  return Sessao()
             .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO IP"
                         "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
                         "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                         " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :r"
                         "   AND (NVL(IP.QUANTIDADE_PESO, 0) > 0 OR NVL(IP.QUANTIDADE_EXPEDIDO, 0) > 0"
                         "        OR NVL(IP.QUANTIDADE_FATURAR, 0) > 0)",
                         {{"r", sequencialRomaneio}})
             .AsInteger() > 0;
}

// Works on the current row of Q_Romaneio, so the caller must have positioned the dataset first.
void TF_Faturamento::AbreDetalheRomaneio() {
  if (!F_Faturamento) F_Faturamento = this;  // the detail reads the billing screen through it
  // The custom deleter releases the form through ui::Free on every way out, including an abort
  // raised while the detail is open.
  std::unique_ptr<TF_Faturamento_Detalhe_Romaneio, void (*)(TF_Faturamento_Detalhe_Romaneio*)> tela(
      Application->CreateForm<TF_Faturamento_Detalhe_Romaneio>(),
      [](TF_Faturamento_Detalhe_Romaneio* f) { ui::Free(f); });
  tela->AlteraRegistro(Q_Romaneio);
}

// Checks the selection, decides whether this closing includes freight, opens the detail and then
// refreshes the list. Every check comes before the first change to frete or grava_romaneio, so a
// refused click leaves both as they were.
void TF_Faturamento::b_fechamentoClick(ui::Component*) {
  const int selecionados = QuantidadeRomaneiosSelecionados();
  if (selecionados == 0) Aviso("Não foi selecionado um romaneio para realizar o Fechamento.", ui::mtWarning);
  if (selecionados > 1) Aviso("É permitido selecionar apenas 1 romaneio para realizar o Fechamento .", ui::mtWarning);
  db::Value romaneio, localExpedicao;
  double modalidade = 0;
  // The values come from the ticked grid row, which need not be the row the dataset stands on.
  for (int i = 0; i < viewRomaneios->ViewRecordCount(); ++i) {
    const ui::GridRecord r = viewRomaneios->ViewRecord(i);
    if (Numero(r.Value("SELECAO_EDOC")) == 0) continue;
    romaneio = r.Value("SEQUENCIAL_ROMANEIO");
    localExpedicao = r.Value("LOCAL_EXPEDICAO");
    modalidade = Numero(r.Value("CODIGO_MODALIDADE_FRETE"));
  }
  // Moves the dataset to the ticked load list, because AbreDetalheRomaneio hands over the dataset
  // and not a number. If the row is no longer there, the action stops without a message.
  if (romaneio.IsNull() || !Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", romaneio)) ui::Abort();
  if (RomaneioOrdemTransferenciaAbate(romaneio.AsFloat())) ui::Abort();
  // Only reader items, those with MODO_EMBARQUE 'L', hold up the closing here; open items of other
  // modes do not.
  if (forma_faturamento == "R" && Texto(localExpedicao) == "L") {
    const int64_t abertos =
        Sessao()
            .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO IP"
                        "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
                        " WHERE P.SEQUENCIAL_ROMANEIO = :r AND IP.MODO_EMBARQUE = 'L' AND NVL(IP.EXPEDIDO, 0) = 0",
                        {{"r", romaneio}})
            .AsInteger();
    if (abertos > 0)
      Aviso("Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, verifique! ",
            ui::mtError);
  }
  // Cleared first because the member keeps its value between clicks. With the parameter at 1,
  // modality 0 (or null) turns freight on, modality 3 leaves the decision to cobrarFreteCliente,
  // and the others stay without freight.
  frete = false;
  if (Q_Parametros.Active() && ParametroInteiro("FECHAMENTO_FRETE_FATURAMENTO") == 1) {
    if (modalidade == 0)
      frete = true;
    else if (modalidade == 3)
      frete = cobrarFreteCliente(romaneio.AsFloat());
  }
  // Held until the method ends, so it covers the detail screen as well as the refresh after it.
  TimerDesligado guarda(*this);
  // With grava_romaneio off, the rules of Q_RomaneioBeforePost that belong to editing the load
  // list itself, such as hooks and weighing, are skipped.
  if (frete) grava_romaneio = false;
  AbreDetalheRomaneio();
  // Uses the number saved before the detail opened, so it does not depend on where the dataset
  // stands now.
  AtualizaRomaneiosMantendoPosicao(romaneio.AsFloat());
  if (GrupoTemItensExpedidos(romaneio.AsFloat())) AtualizaBotoesRomaneio();
}

// Opens the same detail for freight only, on the dataset's current row; unlike closing, it does
// not look at the ticks in the grid.
void TF_Faturamento::b_freteClick(ui::Component*) {
  if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty()) ui::Abort();
  frete = true;
  grava_romaneio = false;
  // Puts frete back to false however the method ends, so that later posts are not judged as
  // freight edits.
  struct Restaura {
    TF_Faturamento& t;
    ~Restaura() { t.frete = false; }
  } restaura{*this};
  TimerDesligado guarda(*this);
  // Read before the detail opens, so the check below concerns the same load list even if the
  // dataset moves meanwhile.
  const double romaneio = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  AbreDetalheRomaneio();
  const bool habilita = GrupoTemItensExpedidos(romaneio);
  // The button and the menu entry start the same action, so they get the same state.
  b_faturar->SetEnabled(habilita);
  Faturar1->Enabled = habilita;
}

// A closed or empty parameter query gives an empty mode, which leads to the manual invoice screen.
void TF_Faturamento::b_distribuirClick(ui::Component*) {
  // "A": the merchant distribution by quantity, "M": by weight, else manual invoices.
  const std::string modo = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                               ? Texto(Q_Parametros.FieldByName("DISTRIBUICAO_MARCHANT").Value())
                               : std::string();
  if (modo == "A" || modo == "M") {
    TimerDesligado guarda(*this);
    MostraDistribuicaoMarchant(*this, modo == "M");
    return;
  }
  TimerDesligado guarda(*this);
  MostraGeraNotaSaida(*this);
}

// Shows the orders of one ticked load list. It reads the number from the grid and does not move
// Q_Romaneio.
void TF_Faturamento::b_PedidosClick(ui::Component*) {
  const int selecionados = QuantidadeRomaneiosSelecionados();
  if (selecionados == 0) Aviso("Não foi selecionado um romaneio para exibir os pedidos.", ui::mtWarning);
  if (selecionados > 1) Aviso("É permitido selecionar apenas 1 romaneio para exibir os pedidos .", ui::mtWarning);
  TimerDesligado guarda(*this);
  TF_Faturamento_Detalhe* d = LibraryApplication().CreateForm<TF_Faturamento_Detalhe>();
  // Frees the form on every exit, including an error while the orders are being loaded.
  struct Libera {
    TF_Faturamento_Detalhe* d;
    ~Libera() { ui::Free(d); }
  } libera{d};
  // The one ticked load list.
  double romaneio = 0;
  // Runs through all rows without stopping; a later ticked row would replace an earlier one, so it
  // relies on the count check above.
  for (int i = 0; i < viewRomaneios->ViewRecordCount(); ++i) {
    const db::Value marca = viewRomaneios->ViewRecord(i).Value("SELECAO_EDOC");
    // The mark can arrive as a number or as text, so both forms are accepted: any nonzero number,
    // or the texts "1" and "True".
    if (marca.IsNumber() ? marca.AsFloat() != 0 : (marca.AsString() == "1" || marca.AsString() == "True"))
      romaneio = viewRomaneios->ViewRecord(i).Value("SEQUENCIAL_ROMANEIO").AsFloat();
  }
  // The orders are loaded before the form is shown, since ShowModal does not return until the user
  // closes it.
  d->AbrePedidos(romaneio);
  d->ShowModal();
}
