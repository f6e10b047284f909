// CF-e SAT coupons on both managers: the send through the terminal's SAT,
// the reconciliation that sends again a coupon the SAT does not know, and the
// cancellation held in one transaction of the point-of-sale connection until
// the SAT confirms it.
#include "edoc/U_SAT.h"
#include "edoc/U_eDoc_Frame.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

const std::string kTraco(40, '-');

// A null result becomes 0, and the TSAT is then built for terminal 0.
double TerminalDoCupom(db::Database& b, double idCupom) {
  const db::Value v = b.Session().QueryValue("SELECT SEQUENCIAL_PDV FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id",
                                             {{"id", db::Value(idCupom)}});
  return v.IsNull() ? 0 : v.AsFloat();
}

}  // namespace

// Sends the coupon and returns what the SAT answered. An ordinary exception during the send is
// logged and comes back in descricaoRetorno instead of being thrown, so a caller has to judge
// success by situacao being "A". An abort of the send, or a failure to set the status before it,
// still leaves by exception.
TRetornoManager TF_eDoc_Frame::EnviarCFeSAT(double id_Cupom, ui::RichLog* mmFita,
                                            const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio) {
  db::Database& b = BancoPDV();
  TSAT sat(TerminalDoCupom(b, id_Cupom), id_Cupom, &b);
  TNFCe cupom;
  cupom.id_NFCe = id_Cupom;
  cupom.TipoEnvio = TipoEnvio;
  TRetornoManager r;
  const auto log = [&](const std::string& t) { RegistrarLogNFCe(t, mmFita, id_Cupom); };
  const auto fim = [&] {
    log(" ");
    log("Término do Envio da CFe ao SAT");
    log(kTraco);
  };
  try {
    log("");
    log(kTraco);
    log("Início do Envio da CFe ao SAT");
    log(" ");
    SetaSituacaoCupom(id_Cupom, "P");
    try {
      log("   Enviando arquivo...");
      sat.enviarCFESat(cupom, r);
      log("   Aguardando retorno do SAT...");
      log("   Processando retorno do SAT...");
      // s refers to r.situacao as the send filled it. With codigo 1 everything but "A" is logged
      // in red; with another codigo "R" and "C" are green, while an empty or unknown status is
      // red.
      const std::string& s = r.situacao;
      if (s == "A")
        RegistrarLogNFCeCor("   Autorizado o uso da CFe", mmFita, id_Cupom, clLogVerde);
      else if (FormaEmissaoSelecionada.codigo == 1 || (s != "R" && s != "A" && s != "C"))
        RegistrarLogNFCeCor("   " + r.descricaoRetorno, mmFita, id_Cupom, clLogVermelho);
      else
        RegistrarLogNFCeCor("   " + r.descricaoRetorno, mmFita, id_Cupom, clLogVerde);
    } catch (const ui::EAbort&) {
      // Caught ahead of std::exception so that an abort is not logged as an error; the rethrow
      // passes through the outer handler, which still writes the closing lines.
      throw;
    } catch (const std::exception& e) {
      RegistrarLogNFCeCor(std::string("   ") + e.what(), mmFita, id_Cupom, clLogVermelho);
      r.descricaoRetorno = e.what();
    }
  } catch (...) {
    fim();
    throw;
  }
  fim();
  return r;
}

// Asks the SAT about the coupon first and sends again if the answer is neither "A" nor "C". A
// coupon found cancelled gives true as well, while after a new send it takes "A" to give true.
bool TF_eDoc_Frame::ReenviarCFe(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                const std::string& /*UserName*/, TTipoEnvioNFCe /*TipoEnvio*/) {
  db::Database& b = BancoPDV();
  const db::Value situacao =
      b.Session().QueryValue("SELECT SITUACAO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id", {{"id", db::Value(idCupom)}});
  TRetornoManager r;
  try {
    TSAT sat(TerminalDoCupom(b, idCupom), idCupom, &b);
    sat.ConsultarCFeSAT(r);
  } catch (const TRegistroNaoEncontrado&) {
    // Drops anything the failed query left in r, so the empty status falls through to the send.
    r = TRetornoManager();
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
  if (r.situacao == "A" || r.situacao == "C") {
    RegistrarLogNFCe("Atualização realizada!", mmFita, idCupom);
    RegistrarLogNFCe(r.descricaoRetorno, mmFita, idCupom);
    return true;
  }
  // situacao was read before the query, so this looks at the status on entry: "P" becomes "D"
  // here, and EnviarCFeSAT then sets "P" again.
  if (!situacao.IsNull() && situacao.AsString() == "P") SetaSituacaoCupom(idCupom, "D");
  r = EnviarCFeSAT(idCupom, mmFita, FormaEmissaoSelecionada, TeCFE);
  return r.situacao == "A";
}

void TF_eDoc_Frame::CancelarCFe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                                ui::RichLog* mmFita, const std::string& UserName, TTipoEnvioNFCe /*TipoEnvio*/) {
  db::Database& b = BancoPDV();
  TSAT sat(TerminalDoCupom(b, id_Cupom), id_Cupom, &b);
  const auto log = [&](const std::string& t) { RegistrarLogNFCe(t, mmFita, id_Cupom); };
  log(kTraco);
  log("Cancelando CFe...");
  const db::Value situacao = b.Session().QueryValue("SELECT SITUACAO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id",
                                                    {{"id", db::Value(id_Cupom)}});
  if (situacao.IsNull() || situacao.AsString() != "A") {
    ui::MessageDlg("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!", ui::mtWarning,
                   ui::mbOK);
    log(kTraco);
    return;
  }
  // A transaction already open is joined, and the commit or rollback below then ends that one,
  // with whatever was done in it before.
  if (!b.InTransaction()) b.StartTransaction();
  try {
    if (FechamentoCaixaPosterior(id_Cupom)) throw std::runtime_error("Fechamento de caixa já realizado.");
    const std::string agora =
        b.Session().QueryValue("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL").AsString();
    // Written before the SAT is asked: if the row cannot be changed, the exception skips the
    // request and there is nothing to take back at the SAT.
    CancelaCupomBanco(agora, Justificativa, UserName, id_Cupom);
    // The SAT takes a fixed justification; the user's goes to the coupon's row only.
    const TRetornoManager r = sat.CancelarCFESAT(chave_Acesso, "Cancelamento da CFe.");
    if (r.situacao != "C") {
      // Undone first, so that the coupon's log keeps the refusal.
      if (b.InTransaction()) b.Rollback();
      RegistrarLogNFCeCor("   " + r.descricaoRetorno, mmFita, id_Cupom, clLogVermelho);
    } else {
      RegistrarLogNFCeCor("   Evento Registrado e Vinculado a CFe!", mmFita, id_Cupom, clLogVerde);
      if (b.InTransaction()) b.Commit();
    }
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Ocorreu um erro durante o cancelamento do Cupom! ") + e.what(), ui::mtError, ui::mbOK);
    if (b.InTransaction()) b.Rollback();
    RegistrarLogNFCeCor(std::string("   ") + e.what(), mmFita, id_Cupom, clLogVermelho);
    log(kTraco);
    // The abort starts inside the handler, so the last line of this method is not reached; the
    // separator is therefore logged just above.
    ui::Abort();
  }
  log(kTraco);
}
