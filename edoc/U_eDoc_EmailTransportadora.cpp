// The carrier e-mail of the load-list page (see the header).
#include "edoc/U_eDoc_EmailTransportadora.h"

#include <QString>

#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace {

// A load list of 23 invoices gives messages of 10, 10 and 3, and the first two end in
// "CONTINUE...".
constexpr int kNotasPorEmail = 10;

// The subselect picks load lists, not invoices, which is why invoices outside the selection also
// come back. The order keeps the rows of one load list together, and the grouping loop of
// EnviarEmailTransportadora depends on that.
const char* const kSqlTransportadora = R"SQL(
SELECT R.SEQUENCIAL_ROMANEIO, T.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO, EN.E_MAIL, NS.SEQUENCIAL_PEDIDO,
       NS.NOTA_SAIDA, NS.DATA_EMISSAO, NF.CHAVE_ACESSO, NS.PESO_BRUTO, NS.VALOR_TOTAL, R.PLACA_VEICULO,
       T.RAZAO_SOCIAL
  FROM TALVO_VEN.ROMANEIO R
  JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = T.ID_ENTIDADE
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
 WHERE NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1
   AND R.SEQUENCIAL_ROMANEIO IN (SELECT N2.SEQUENCIAL_ROMANEIO FROM TALVO_MAT.NOTA_SAIDA N2
                                  WHERE N2.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 15))
 ORDER BY R.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA
)SQL";

// One row per address of the carrier, with the company's sender and name repeated on each. A
// carrier without addresses gives no row, so the company name stays empty too.
const char* const kSqlDadosEmailTransp = R"SQL(
SELECT EE.EMAIL DESTINO, E.MAIL_FATURAMENTO_SAIDA REMETENTE, E.RAZAO_SOCIAL
  FROM TALVO_VEN.TRANSPORTADORA T
  JOIN TALVO_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :CODIGO_EMPRESA
 WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA
   AND EE.EMAIL IS NOT NULL
 ORDER BY EE.ID_ENTIDADE_EMAIL
)SQL";

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
// Load lists are compared through this text when the rows are grouped, so both sides must be
// formatted here.
std::string Inteiro(const db::Field& f) { return f.IsNull() ? std::string() : db::FormatNumber(f.AsFloat()); }

struct Destino {
  std::string email, remetente;
};

}  // namespace

// Does not commit, so the caller decides when the message counts as queued. An idProcesso of 0
// means no process and is stored as null.
double InsereNotificacaoEmail(const NotificacaoEmail& n) {
  const double id = ProximaSequencia("TALVO.SQ_NOTIFICACAO");
  Sessao().ExecuteWith(
      "INSERT INTO TALVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, "
      "REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) "
      "VALUES (:ID, :PROCESSO, TRUNC(SYSDATE), TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, "
      "'TALVO_NFE.NOTA_FISCAL', :CHAVE, :EMPRESA)",
      {{"ID", id},
       {"PROCESSO", n.idProcesso == 0 ? db::Value() : db::Value(n.idProcesso)},
       {"REMETENTE", n.remetente},
       {"DESTINATARIO", n.destinatario},
       {"ASSUNTO", n.assunto},
       {"MENSAGEM", n.mensagem},
       {"CHAVE", n.chave},
       {"EMPRESA", n.empresa}});
  return id;
}

// Values arrive already formatted; an empty one still prints its label. The extra line break at
// the end separates one invoice from the next.
std::string LinhasNotaTransportadora(const std::string& pedido, const std::string& nota, const std::string& data,
                                     const std::string& chave, const std::string& peso, const std::string& valor) {
  const std::string fim = "\r\n";
  return "     Pedido: " + pedido + fim + "     Nota: " + nota + fim + "     Data: " + data + fim +
         "     Chave de Acesso: " + chave + fim + "     Peso Bruto: " + peso + " Kg " + fim +
         "     Valor Total: R$ " + valor + fim + fim;
}

// Goes through QString for the case-insensitive search: "<PLACA_VEICULO>" and "<placa_veiculo>"
// are both replaced. An empty valor just removes the mark.
std::string SubstituiMarca(const std::string& texto, const std::string& marca, const std::string& valor) {
  return QString::fromStdString(texto)
      .replace(QString::fromStdString(marca), QString::fromStdString(valor), Qt::CaseInsensitive)
      .toStdString();
}

// Scratch key 15 carries the chosen invoices into the query. The result is then read in one
// forward pass, group by group, and each group becomes one message text queued once per address.
void EnviarEmailTransportadora(db::DataSet& selecao, const LogManager& log) {
  // The authorised invoices of the selection choose the load lists; the last row gives company and key.
  Sessao().Execute("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 15");
  int empresa = 0;
  std::string chave;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    // Read before the status test, so a last row that is not authorised still gives the company
    // and the key.
    empresa = static_cast<int>(selecao.FieldByName("CODIGO_EMPRESA").AsInteger());
    chave = Inteiro(selecao.FieldByName("ID_NOTA_FISCAL"));
    if (selecao.FieldByName("SITUACAO").AsString() != "A") continue;
    Sessao().ExecuteWith("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, :id)",
                         {{"id", selecao.FieldByName("ID_NOTA_FISCAL").Value()}});
  }
  selecao.First();

  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlTransportadora);
  q.Open();
  if (q.IsEmpty()) return;
  log("Enviando e-mail para Transportadora ...", clLogPreto);

  q.First();
  // This loop does not advance the query itself; the inner loop does. Each pass takes at least one
  // row, because the first row always matches its own load list with linhas at 0.
  while (!q.Eof()) {
    // One group: a run of one load list's rows, at most ten.
    const std::string romaneio = Inteiro(q.FieldByName("SEQUENCIAL_ROMANEIO"));
    const std::string transportadora = Inteiro(q.FieldByName("SEQUENCIAL_TRANSPORTADORA"));
    const std::string placa = Texto(q.FieldByName("PLACA_VEICULO"));
    const std::string nomeTransportadora = Texto(q.FieldByName("RAZAO_SOCIAL"));

    bool temTexto = false;
    std::string assunto, mensagem;
    double processo = 0;
    // A carrier without a template only leaves temTexto false here. The group is skipped further
    // down, after its rows have been consumed.
    if (!q.FieldByName("ID_AUTO_TEXTO").IsNull()) {
      db::Query t(&DataModule_Library->Database1);
      t.SQL().SetText(
          "SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM TALVO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID");
      t.ParamByName("ID").SetValue(q.FieldByName("ID_AUTO_TEXTO").Value());
      t.Open();
      if (!t.IsEmpty()) {
        temTexto = true;
        assunto = Texto(t.FieldByName("ASSUNTO"));
        mensagem = Texto(t.FieldByName("MENSAGEM"));
        processo = t.FieldByName("ID_PROCESSO_NOTIFICACAO").AsFloat();
      }
    }
    std::vector<Destino> destinos;
    std::string nomeEmpresa;
    {
      // Has to run while the query still stands on this group, since the carrier is taken from the
      // current row.
      db::Query d(&DataModule_Library->Database1);
      d.SQL().SetText(kSqlDadosEmailTransp);
      d.ParamByName("CODIGO_EMPRESA").SetValue(db::Value(empresa));
      d.ParamByName("SEQUENCIAL_TRANSPORTADORA").SetValue(q.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
      d.Open();
      for (d.First(); !d.Eof(); d.Next()) {
        destinos.push_back({Texto(d.FieldByName("DESTINO")), Texto(d.FieldByName("REMETENTE"))});
        nomeEmpresa = Texto(d.FieldByName("RAZAO_SOCIAL"));
      }
    }
    // Captures by reference and needs nomeEmpresa loaded, so it is used only after the address
    // query. Subject and message get the same replacements.
    auto marcas = [&](std::string s) {
      s = SubstituiMarca(s, "<placa_veiculo>", placa);
      s = SubstituiMarca(s, "<sequencial_romaneio>", romaneio);
      s = SubstituiMarca(s, "<razao_social_empresa>", nomeEmpresa);
      return SubstituiMarca(s, "<razao_social_transportadora>", nomeTransportadora);
    };
    assunto = marcas(assunto);
    mensagem = marcas(mensagem);

    std::string lista;
    int linhas = 0;
    while (!q.Eof() && Inteiro(q.FieldByName("SEQUENCIAL_ROMANEIO")) == romaneio && linhas < kNotasPorEmail) {
      const db::Field& data = q.FieldByName("DATA_EMISSAO");
      lista += LinhasNotaTransportadora(Inteiro(q.FieldByName("SEQUENCIAL_PEDIDO")), Inteiro(q.FieldByName("NOTA_SAIDA")),
                                        data.IsNull() ? "" : db::FormatDateTime("dd/mm/yyyy", data.AsDateTime()),
                                        Texto(q.FieldByName("CHAVE_ACESSO")), Texto(q.FieldByName("PESO_BRUTO")),
                                        Texto(q.FieldByName("VALOR_TOTAL")));
      ++linhas;
      q.Next();
    }
    // The query already stands on the next row here. If that row is of the same load list, the
    // limit of ten cut the group: 12 invoices add the text, exactly 10 do not.
    if (!q.Eof() && Inteiro(q.FieldByName("SEQUENCIAL_ROMANEIO")) == romaneio) lista += "CONTINUE...";
    // The list is known only after the rows were read, so this mark is filled last, and in the
    // message alone.
    mensagem = SubstituiMarca(mensagem, "<lista_dados_notas>", lista);

    // Both skips must stay below the inner loop. Taken before it, they would come back to the same
    // unread row for ever.
    if (!temTexto) {
      log("Texto de E-mail da Transportadora (" + transportadora + ") não configurado!", clLogPreto);
      continue;
    }
    if (destinos.empty()) {
      log("Nenhum e-mail da Transportadora (" + transportadora + ") configurado!", clLogPreto);
      continue;
    }
    bool algum = false;
    for (const Destino& destino : destinos) {
      // Each row commits by itself: the rows already queued stay when a later one fails.
      try {
        InsereNotificacaoEmail({processo, destino.remetente, destino.email, assunto, mensagem, chave, empresa});
        Sessao().CommitWork();
        algum = true;
      } catch (const std::exception&) {
        log("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário", clLogPreto);
      }
    }
    // Logged once per group, when at least one address was queued; a failed address has its own
    // line already.
    if (algum)
      log("E-mail do Romaneio (" + romaneio + ") enviado para Transportadora (" + transportadora + ").", clLogPreto);
  }
  log("Envio de email para Transportadora finalizado.", clLogPreto);
}

void TF_eDoc_Frame::EnviaEmailTransportadoraRomaneio() {
  try {
    EnviarEmailTransportadora(*selecionarNFe(), [this](const std::string& t, int cor) { exibirLog(t, cor); });
  } catch (const std::exception& e) {
    // The send before it stands; the failure goes to the log.
    exibirLog("", clLogVermelho);
    exibirLog(e.what(), clLogVermelho);
  }
}

// --- the trip-monitoring hand-off ----------------------------------------------------------------

namespace {

// A transfer load list is sent under its master's number, but the invoice counts are those of the
// load list itself. An invoice without a status counts as pending, and a missing monitoring status
// reads as "P".
const char* const kSqlRomaneioEnvioMonitoramentoViagem = R"SQL(
SELECT NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,
       CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1 AND R.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL
            THEN R.SEQUENCIAL_ROMANEIO_MESTRE ELSE R.SEQUENCIAL_ROMANEIO END SEQUENCIAL_ROMANEIO,
       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,
       (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA N
         WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NVL(N.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES,
       (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA N
         WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND N.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,
       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO
  FROM TALVO_VEN.ROMANEIO R
  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA
 WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 14)
   AND NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1 AND P.LAYOUT_INTEGRACAO IN ('T', 'A')
 ORDER BY R.SEQUENCIAL_ROMANEIO
)SQL";

// "P" goes, and a status written as the number 0; any other status leaves the load list out
// (and not the load lists after it).
bool StatusParaEnvio(const std::string& status) {
  // " P " and "00" go; "1", "E" and an empty text stay out, the last because it does not convert
  // to a number.
  const QString s = QString::fromStdString(status).trimmed();
  if (s == "P") return true;
  bool numero = false;
  const int valor = s.toInt(&numero);
  return numero && valor == 0;
}

}  // namespace

FabricaIntegracaoMonitoramento& FabricaIntegracaoMonitoramentoEdoc() {
  static FabricaIntegracaoMonitoramento fabrica;
  return fabrica;
}

// Key 14 must be filled before the call; it is read here but not cleared. No matching load list
// means no log line at all.
void EnviaIntegracaoMonitoramentoRomaneios(int empresa, const LogManager& log) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlRomaneioEnvioMonitoramentoViagem);
  q.Open();
  if (q.IsEmpty()) return;
  log("Iniciando Integração", clLogPreto);
  for (q.First(); !q.Eof(); q.Next()) {
    if (q.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM").AsInteger() != 1) continue;
    // One pending invoice holds back the whole load list, and it is passed over without a log
    // line.
    if (q.FieldByName("POSSUI_NOTA_PENDENTES").AsInteger() > 0) continue;
    if (!StatusParaEnvio(Texto(q.FieldByName("STATUS_MONITORAMENTO")))) continue;
    const std::string romaneio = Inteiro(q.FieldByName("SEQUENCIAL_ROMANEIO"));
    try {
      log(" ", clLogPreto);
      // Tested inside the try of each load list, so an absent integration is logged per load list
      // instead of ending the loop.
      if (!FabricaIntegracaoMonitoramentoEdoc())
        throw std::runtime_error(TextoFuncaoNaoDisponivel("Integração Monitoramento de Viagens"));
      const auto integracao = FabricaIntegracaoMonitoramentoEdoc()();
      const IIntegracaoMonitoramentoViagens::Resultado r =
          integracao->EnviaIntegracao(empresa, static_cast<int>(q.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger()));
      // A reply that does not report the trip as billed is logged in red as an error, even though
      // the call itself succeeded.
      if (r.viagemFaturada) {
        log("Envio da Integração Concluída!", clLogVerde);
        log(r.retorno, clLogVerde);
      } else {
        log("Erro: " + r.retorno, clLogVermelho);
      }
    } catch (const std::exception& e) {
      log("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: " + romaneio + ". Erro: " + e.what(),
          clLogVermelho);
    }
  }
}

void TF_eDoc_Frame::EnviaIntegracaoMonitoramento() {
  EnviaIntegracaoMonitoramentoRomaneios(EmpresaTela(), [this](const std::string& t, int cor) { exibirLog(t, cor); });
}
