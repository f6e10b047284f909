// Point-of-sale coupons (TALVO_PDV.CUPOM) through the document-manager
// service, the same on both managers: the coupon log, the NFC-e send, resend,
// resolve, query, cancellation, printing, e-mail, XML recovery, discard and
// number voiding, the NFC-e status and contingency reasons, the batch numbers
// and the coupon-row updates. Every coupon statement runs on the point-of-sale
// connection (BancoPDV).
#include <QColor>
#include <QString>

#include <fstream>

#include "edoc/U_SAT.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Takes a point-of-sale coupon through its electronic life: a send builds the document text, posts
// it to the service, queries the service by access key and writes the result to the coupon row.
// LeRetornoConsultaManager turns the delimited reply into a record with a situation, and
// AplicaSituacaoCupom carries that situation to the row; send, resend and resolve all use this
// pair. setarParametrosEDocNFCe has to run first, since it fixes the connection, company and point
// of sale that other methods read. Progress goes through RegistrarLogNFCe to the memo and,
// depending on the origin and the coupon id, to the row.
const std::string kTraco(40, '-');
// The order is a contract with LeRetornoConsultaManager, which reads the reply by position. A
// field added or moved here needs the same change there, and xmldestinatario has to stay last
// because it takes the whole remainder of the line.
const char* const kCampos13 =
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario";

std::string Maiusc(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
bool ContemSemCaixa(const std::string& texto, const std::string& parte) {
  return QString::fromStdString(texto).contains(QString::fromStdString(parte), Qt::CaseInsensitive);
}

std::string Caminho(TTipoEnvioNFCe tipo, const std::string& operacao) {
  return std::string(tipo == teNFCE ? "/ManagerAPIWeb/nfce/" : "/ManagerAPIWeb/nfe/") + operacao;
}
std::string Visao(TTipoEnvioNFCe tipo) { return tipo == teNFCE ? "TspdNFCe" : "TspdNFe"; }
std::string Palavra(TTipoEnvioNFCe tipo) { return tipo == teNFCE ? "NFCe" : "NFe"; }

// The colour of the next log line (the memo's selection before it).
QColor g_cor = Qt::black;
// Paired with g_cor and read by RegistrarLogNFCe for the line it adds. RegistrarLogNFCeCor sets
// both and puts them back to plain black, also when the logging raises.
bool g_negrito = false;

std::string Numero(double v) { return db::FloatToStr(v); }

// The first line of a reply.
std::string PrimeiraLinha(const std::string& s) {
  // Cuts at whichever of the two break characters comes first; a reply without a break is returned
  // whole.
  const size_t p = s.find_first_of("\r\n");
  return p == std::string::npos ? s : s.substr(0, p);
}

void GravaArquivo(const std::string& caminho, const std::string& conteudo) { sys::WriteFileSafely(caminho, conteudo); }

// The document at the address the service answered, saved in the temporary folder as key + extension.
std::string Baixa(const std::string& endereco, const std::string& chave) {
  net::HttpRequest r;
  // The address is the text of a service reply, so surrounding blanks and line ends are removed
  // before it is used.
  r.url = Apara(endereco);
  // The name depends on the key alone, so fetching the same document again targets the same path.
  const std::string arquivo = GetNomeDiretorioTemp() + chave + ".pdf";
  GravaArquivo(arquivo, net::Send(r).body);
  return arquivo;
}

}  // namespace

// --- connection -----------------------------------------------------------------------------

db::Database& TF_eDoc_Frame::BancoConexao(TTipoConexao tipo) {
  // The separate point-of-sale connection is used when the type is tcDBE and that connection
  // exists; in the other cases the main database serves.
  return tipo == TTipoConexao::tcDBE && FConexaoPDV ? *FConexaoPDV : DataModule_Library->Database1;
}

// Follows the connection type held by ConexaoManager, so the database the coupon methods work on
// can change with each setarParametrosEDocNFCe call.
db::Database& TF_eDoc_Frame::BancoPDV() { return BancoConexao(ConexaoManager().FtipoConexao); }

// Prepares the later coupon calls. The manager connection gets the type, the origin and the
// database, while the frame keeps the company and the point of sale, which the printing and the
// contingency reasons use in their queries.
void TF_eDoc_Frame::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                            TOrigemEnvio_Log Origem_Envio_log) {
  ConexaoManager().setarParametrosEDocNFCe(empresa, tipoConexao, Sequencial_PDV, Origem_Envio_log,
                                           &BancoConexao(tipoConexao));
  FEmpresaPDV = empresa;
  FSequencialPDV = Sequencial_PDV;
}

// --- A. the log ---------------------------------------------------------------------------------

void TF_eDoc_Frame::RegistrarLogNFCe(const std::string& Ocorrencia, ui::RichLog* mmFita, double idCupom) {
  const TOrigemEnvio_Log origem = ConexaoManager().fOrigemEnvioNota;
  // "Gravar" is a command and not a text to show: it asks for the memo to be stored and adds no
  // line to it.
  const bool gravar = Ocorrencia == "Gravar";
  // The database is written for the origins oePDV and oeThreadEnvio, or on "Gravar", and in both
  // cases only with a positive id. Callers that pass 0 therefore log to the memo alone, without
  // touching the coupon row.
  if ((origem == TOrigemEnvio_Log::oePDV || origem == TOrigemEnvio_Log::oeThreadEnvio || gravar) && idCupom > 0) {
    try {
      db::Connection& c = BancoPDV().Session();
      std::string conteudo;
      if (mmFita) {
        std::string memo;
        for (const std::string& l : mmFita->Lines()) memo += (memo.empty() ? "" : "\r\n") + l;
        // On the manager, "Gravar" appends to the log already on the coupon: a stored "A" and a
        // memo with lines "B" and "C" become "A\r\nB\r\nC". The other origins replace the stored
        // text with the memo.
        if (origem == TOrigemEnvio_Log::oeGerenciadoreDOC && gravar) {
          const db::Value v = c.QueryValue("SELECT LOG_OPERACAO_VENDA FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id",
                                           {{"id", db::Value(idCupom)}});
          const std::string antes = v.IsNull() ? std::string() : v.AsString();
          conteudo = antes.empty() ? memo : antes + "\r\n" + memo;
        } else {
          conteudo = memo;
        }
        c.ExecuteWith("UPDATE TALVO_PDV.CUPOM SET LOG_OPERACAO_VENDA = :log WHERE ID_CUPOM = :id",
                      {{"log", db::Value(conteudo)}, {"id", db::Value(idCupom)}});
      } else {
        // Without a memo the single text goes to LOG_OPERACAO_ENVIO and replaces what was there;
        // LOG_OPERACAO_VENDA is left alone.
        c.ExecuteWith("UPDATE TALVO_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :log WHERE ID_CUPOM = :id",
                      {{"log", db::Value(Ocorrencia)}, {"id", db::Value(idCupom)}});
      }
    } catch (const std::exception& e) {
      // A log that cannot be stored stops the calling operation, because the error is raised again
      // with its context added.
      throw std::runtime_error(std::string("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") +
                               e.what());
    }
  }
  if (mmFita && !gravar) mmFita->AddLine("   " + Ocorrencia, g_cor, g_negrito);
}

void TF_eDoc_Frame::RegistrarLogNFCeCor(const std::string& Ocorrencia, ui::RichLog* mmFita, double idCupom, int cor) {
  // The colour number holds red in its lowest byte, then green, then blue: 0x0000FF gives (255, 0,
  // 0), pure red. Reading it as RRGGBB would swap red and blue.
  g_cor = QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
  g_negrito = true;
  try {
    // Goes through the plain method, so a coloured line follows the same database rules as an
    // uncoloured one.
    RegistrarLogNFCe(Ocorrencia, mmFita, idCupom);
  } catch (...) {
    g_cor = Qt::black;
    g_negrito = false;
    throw;
  }
  g_cor = Qt::black;
  g_negrito = false;
}

// --- coupon rows ------------------------------------------------------------------------------

void TF_eDoc_Frame::SetaSituacaoCupom(double idCupom, const std::string& letra) {
  try {
    // The block carries its own COMMIT, so the new letter is permanent at once, together with
    // anything still pending on the same session. A caller with an open transaction cannot undo it
    // afterwards.
    BancoPDV().Session().ExecuteWith(
        "BEGIN UPDATE TALVO_PDV.CUPOM SET SITUACAO = :situacao WHERE ID_CUPOM = :id; COMMIT; END;",
        {{"situacao", db::Value(letra)}, {"id", db::Value(idCupom)}});
  } catch (const std::exception& e) {
    // The letter chooses the wording; a letter without its own text, such as "B", gets the "Não
    // Transmitido" one.
    const std::string texto = letra == "G"   ? "Problemas ao setar a situação da NFCe para Denegada!"
                              : letra == "D" ? "Problemas ao setar a situação da NFCe para Digitação"
                              : letra == "P" ? "Problemas ao setar a situação da NFCe para Em Processamento!"
                                             : "Problemas ao setar a situação da NFCe para Não Transmitido";
    throw std::runtime_error(texto + "\r" + e.what());
  }
}

void TF_eDoc_Frame::AtualizaCupomAutorizado(const TRetornoManager& retorno, double idCupom) {
  try {
    // An empty authorisation date is bound as null, and NVL then puts the database's current time
    // in its place. The statement sets "A" in every case, so a caller that needs another letter
    // has to set it after this call. It commits by itself.
    BancoPDV().Session().ExecuteWith(
        "BEGIN UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'A', NUMERO_PROTOCOLO = :protocolo, "
        "DATA_AUTORIZACAO = NVL(TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), SYSDATE), CHAVE_ACESSO = :chave "
        "WHERE ID_CUPOM = :id; COMMIT; END;",
        {{"protocolo", db::Value(retorno.protocolo)},
         {"data", Apara(retorno.dataAutorizacao).empty() ? db::Value() : db::Value(Apara(retorno.dataAutorizacao))},
         {"chave", db::Value(retorno.chaveAcesso)},
         {"id", db::Value(idCupom)}});
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ") + e.what());
  }
}

// Both updates are plain statements without a COMMIT, unlike those of SetaSituacaoCupom.
// CancelarNFCe relies on this to take them back when the cancellation is refused. The date has to
// arrive as DD/MM/YYYY HH24:MI:SS text, or TO_DATE fails.
void TF_eDoc_Frame::CancelaCupomBanco(const std::string& dataCancelamento, const std::string& motivo,
                                      const std::string& usuario, double idCupom) {
  db::Connection& c = BancoPDV().Session();
  c.ExecuteWith(
      "UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'C', CANCELAMENTO_DATA = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), "
      "CANCELAMENTO_MOTIVO = :motivo, CANCELAMENTO_USER = :usuario, SITUACAO_WS_OFFLINE = 'P' WHERE ID_CUPOM = :id",
      {{"data", db::Value(dataCancelamento)},
       {"motivo", db::Value(motivo)},
       {"usuario", db::Value(usuario)},
       {"id", db::Value(idCupom)}});
  c.ExecuteWith(
      "UPDATE TALVO_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 0 WHERE ID_CUPOM = :id AND EXISTS "
      "(SELECT 1 FROM TALVO_PDV.FORMA_PAGAMENTO F WHERE F.ATIVO = 1 AND F.CODIGO_FORMA_PGTO_SEFAZ = '05')",
      {{"id", db::Value(idCupom)}});
}

// True when the coupon's point of sale has a cash closing dated at or after the coupon's creation.
// CancelarNFCe refuses the cancellation in that case.
bool TF_eDoc_Frame::FechamentoCaixaPosterior(double idCupom) {
  const db::Value n = BancoPDV().Session().QueryValue(
      "SELECT COUNT(*) FROM TALVO_PDV.FECHAMENTO F JOIN TALVO_PDV.CUPOM C ON C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV "
      "WHERE C.ID_CUPOM = :id AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA",
      {{"id", db::Value(idCupom)}});
  return !n.IsNull() && n.AsInteger() > 0;
}

std::string TF_eDoc_Frame::DescricaoSituacaoCupom(const std::string& letra) {
  try {
    const db::Value v = BancoPDV().Session().QueryValue(
        "SELECT SUBSTR(TALVO_PDV.DESCRICAO_SITUACAO(:situacao), 1, 100) FROM DUAL", {{"situacao", db::Value(letra)}});
    return v.IsNull() ? std::string() : v.AsString();
  } catch (const std::exception& e) {
    // A failed lookup costs only the description: the user gets a warning, the result is empty and
    // the reading of the service's reply goes on.
    ui::MessageDlg(std::string("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + e.what(), ui::mtWarning,
                   ui::mbOK);
    return {};
  }
}

void TF_eDoc_Frame::AtualizaDataEmissaoCupom(double idCupom) {
  // The issue date moves to the current time only within its own month and while there is no
  // authorisation date. Example: a coupon issued on 3 May and sent on 10 May gets the 10th, while
  // one issued on 30 April and sent on 1 May keeps its date.
  BancoPDV().Session().ExecuteWith(
      "BEGIN UPDATE TALVO_PDV.CUPOM SET DATA_EMISSAO = SYSDATE WHERE ID_CUPOM = :id "
      "AND TO_CHAR(DATA_EMISSAO, 'MM/YYYY') = TO_CHAR(SYSDATE, 'MM/YYYY') AND DATA_AUTORIZACAO IS NULL; COMMIT; END;",
      {{"id", db::Value(idCupom)}});
}

double TF_eDoc_Frame::empresaDoCupom(double idCupom) {
  const db::Value v = BancoPDV().Session().QueryValue(
      "SELECT CODIGO_EMPRESA FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id", {{"id", db::Value(idCupom)}});
  // 0 stands both for a coupon that is not there and for one without a company, so callers cannot
  // tell the two apart.
  return v.IsNull() ? 0 : v.AsFloat();
}

double TF_eDoc_Frame::empresaDaNotaFiscal(double idNota) {
  // Invoices are read from the main database, not from the point-of-sale connection used for
  // coupons.
  const db::Value v = DataModule_Library->Database1.Session().QueryValue(
      "SELECT CODIGO_EMPRESA FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", db::Value(idNota)}});
  return v.IsNull() ? 0 : v.AsFloat();
}

double TF_eDoc_Frame::categoriaCupom(double idCupom) {
  const db::Value v = BancoPDV().Session().QueryValue(
      "SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id", {{"id", db::Value(idCupom)}});
  return v.IsNull() ? 0 : v.AsFloat();
}

std::string TF_eDoc_Frame::cnpjIntermediadorCategoriaPDV(double categoria) {
  // The category table is read through the main database, although the category number itself
  // comes from the coupon on the point-of-sale connection.
  const db::Value v = DataModule_Library->Database1.Session().QueryValue(
      "SELECT CNPJ_INTERMEDIADOR FROM TALVO_PDV.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :c",
      {{"c", db::Value(categoria)}});
  return v.IsNull() ? std::string() : v.AsString();
}

std::string TF_eDoc_Frame::perfilCategoriaPDV(double categoria) {
  const db::Value v = DataModule_Library->Database1.Session().QueryValue(
      "SELECT IDENTIFICACAO_PERFIL FROM TALVO_PDV.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :c",
      {{"c", db::Value(categoria)}});
  return v.IsNull() ? std::string() : v.AsString();
}

double TF_eDoc_Frame::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
  // Each send takes the next number of its sequence (the NF-e one too: a number read without
  // NEXTVAL would give every batch the same one).
  const db::Value v = BancoPDV().Session().QueryValue(
      TipoEnvio == teNFCE ? "SELECT TALVO_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL FROM DUAL"
                          : "SELECT TALVO_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL FROM DUAL");
  return v.AsFloat();
}

void TF_eDoc_Frame::TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom) {
  // Both sides of the comparison are uppercased, so the service's mixed-case exception name is
  // found whatever case the reply has.
  const std::string m = Maiusc(retorno);
  if (m.find("DATA-HORA DE EMISSAO ATRASADA") == std::string::npos &&
      m.find(Maiusc("EspdManNFCeStandByException")) == std::string::npos)
    return;
  // The WHERE limits the change to coupons whose flag is "1"; a coupon with another value stays as
  // it is.
  BancoPDV().Session().ExecuteWith(
      "UPDATE TALVO_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = '0' "
      "WHERE RESOLVER_CONTINGENCIA_OFFLINE = '1' AND ID_CUPOM = :id_Cupom",
      {{"id_Cupom", db::Value(idCupom)}});
}

// --- F. the service's record ----------------------------------------------------------------------

TRetornoManager TF_eDoc_Frame::LeRetornoConsultaManager(const std::string& retorno, double idCupom) {
  TRetornoManager r;
  r.id_documento = idCupom;
  // A connection without a configured delimiter falls back to "|".
  const std::string d = ConexaoManager().delimitador().empty() ? "|" : ConexaoManager().delimitador();
  // What follows the first line break is dropped before the fields are split, so a reply with
  // several records yields its first one.
  std::string resto = PrimeiraLinha(retorno);
  // Takes the next field off the front of the remainder. When no delimiter is left, the field is
  // all that remains, and further calls give empty text, so a short reply leaves the later fields
  // empty without an error.
  auto proximo = [&](bool ultimo = false) {
    const size_t p = resto.find(d);
    std::string campo;
    if (p == std::string::npos || ultimo) {
      campo = ultimo ? resto : resto;
      resto.clear();
    } else {
      campo = resto.substr(0, p);
      resto = resto.substr(p + d.size());
    }
    return campo;
  };
  // The calls have to follow the order of kCampos13. Example: "55|K7|100|Autorizado|AUTORIZADA"
  // gives protocol 55, key K7, code 100 and situation "A", with the remaining fields empty.
  r.protocolo = proximo();
  r.chaveAcesso = proximo();
  // The check digit is the last character of the key; the test keeps an empty key from reaching
  // substr with a position outside the text.
  if (!r.chaveAcesso.empty()) r.digitoChaveAcesso = r.chaveAcesso.substr(r.chaveAcesso.size() - 1);
  r.codigoRetorno = proximo();
  r.descricaoRetorno = proximo();
  r.situacao = proximo();
  r.eMailEnviado = proximo();
  r.destinatariosEmail = proximo();
  r.dataCancelamento = proximo();
  r.dataAutorizacao = proximo();
  r.numero_documento = proximo();
  r.serie_documento = proximo();
  r.protocoloCancelamento = proximo();
  // The XML is taken as the whole remainder and not as one more field, so a delimiter inside it
  // does not cut it short.
  if (!Apara(resto).empty()) r.xmlDestinatario = resto;

  // Five of the service's words become letters. Others, such as REGISTRADA, ENVIADA and RECEBIDA,
  // stay as words, and the callers compare against them as such. An empty situation also stays
  // empty, which ReenviarNFCe reads as a document the service does not know.
  const std::string palavra = Maiusc(r.situacao);
  if (palavra == "AUTORIZADA") r.situacao = "A";
  else if (palavra == "CANCELADA") r.situacao = "C";
  else if (palavra == "DENEGADA") r.situacao = "G";
  else if (palavra == "REJEITADA" || palavra == "INUTILIZADA") r.situacao = "D";

  const std::string descricao = Maiusc(r.descricaoRetorno);
  bool processamento = false;
  // Texts that leave the outcome open override the situation read above. Example: REJEITADA with a
  // description containing "Duplicidade" is first mapped to "D" and ends as "P", so the coupon is
  // resolved later and not discarded.
  for (const char* t : {"INDEVIDO", "EXISTE NFe JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE",
                        "INVALIDCONTENTTYPE", "OPERATION TIMED OUT", "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
                        "NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA", "ENVIADO"})
    if (descricao.find(Maiusc(t)) != std::string::npos) {
      processamento = true;
      break;
    }
  if (processamento) {
    r.situacao = "P";
  } else if (descricao.find("NULL") != std::string::npos) {
    const char c = r.situacao.empty() ? ' ' : r.situacao[0];
    // A "NULL" description does not overrule a final state: situations starting with A, C or G
    // stay, and an empty or other one becomes "P".
    if (c != 'A' && c != 'C' && c != 'G') r.situacao = "P";
  }
  if (!r.situacao.empty()) r.descricaoSituacao = DescricaoSituacaoCupom(r.situacao);
  return r;
}

TRetornoManager TF_eDoc_Frame::InterpretaRetornoNFCe(const std::string& retorno, const std::string& modo,
                                                     TTipoEnvioNFCe TipoEnvio, double idCupom) {
  try {
    // The ordinary reading comes first; a contingency mode then changes the record only when the
    // reply confirms it. For any other mode the record is returned as read.
    TRetornoManager r = LeRetornoConsultaManager(retorno, idCupom);
    const std::string m = Maiusc(retorno);
    auto tem = [&](const char* t) { return m.find(t) != std::string::npos; };
    bool confirmada = false;
    // The mode is compared letter by letter, so "FS-DA" and "FSDA" are two different cases. The
    // first three modes need their proof words in the uppercased reply: "DPEC" asks for DPEC, 124
    // and RECEBIDO together.
    if (modo == "FS-DA") confirmada = tem("REGISTRADA") && tem("999");
    else if (modo == "DPEC") confirmada = tem("DPEC") && tem("124") && tem("RECEBIDO");
    else if (modo == "OFFLINE") confirmada = tem("REGISTRADA");
    else if (modo == "FSDA" || modo == "Contingencia Offline") confirmada = true;
    if (confirmada) {
      if (modo == "FS-DA") {
        r.codigoRetorno = "999";
      } else if (modo == "DPEC") {
        r.codigoRetorno = "124";
      } else if (modo == "OFFLINE") {
        // "R" marks an offline issue that was accepted. TransmitirNFCe logs it in green and prints
        // it, while AplicaSituacaoCupom stores the row as "D".
        r.situacao = "R";
        r.descricaoSituacao = "Em Digitação";
      } else if (r.situacao != "REGISTRADA") {
        r.situacao = "P";
        r.descricaoSituacao = "Processamento";
      }
      r.descricaoRetorno = std::string(TipoEnvio == TeNFE ? "NFe" : "NFCe") + " emitida em Contingência " + modo;
      r.descricaoFormaEmissao = modo;
    }
    return r;
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") +
                             e.what());
  }
}

TRetornoManager TF_eDoc_Frame::ConsultaDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio,
                                                        double idCupom) {
  const std::string retorno = ConexaoManager().Consulta(
      Caminho(TipoEnvio, "consulta"),
      std::string("limite=1&Campos=") + kCampos13 + "&Visao=" + Visao(TipoEnvio) + "&Filtro=chave=" + chave);
  TRetornoManager r = LeRetornoConsultaManager(retorno, idCupom);
  // Code 100, which may also stand in the description field, and code 150 count as authorised, and
  // the description is replaced by a readable sentence. For an NFC-e, 150 gets the text for an
  // authorisation after the deadline. The situation is not changed here.
  if (r.descricaoRetorno == "100" || r.codigoRetorno == "100" || r.codigoRetorno == "150") {
    if (TipoEnvio != teNFCE) r.descricaoRetorno = "Autorizado o uso da NFe";
    else if (r.codigoRetorno == "150") r.descricaoRetorno = "Autorizado o uso da NFCe, Autorização Fora Do Prazo";
    else r.descricaoRetorno = "Autorizado o uso da NFCe";
  }
  return r;
}

// --- G. the record applied to the coupon ----------------------------------------------------------

void TF_eDoc_Frame::AplicaSituacaoCupom(const TRetornoManager& retorno, double idCupom, ui::RichLog* mmFita,
                                        TTipoEnvioNFCe TipoEnvio) {
  // Carries the record's situation to the coupon row. "C" matches no branch, so a cancelled
  // document leaves the row alone; ReenviarNFCe handles that case itself.
  const std::string& s = retorno.situacao;
  if (s == "A") {
    AtualizaCupomAutorizado(retorno, idCupom);
  } else if (s == "G") {
    // The first call stores protocol, key and date but also sets "A", so the "G" has to be written
    // after it.
    AtualizaCupomAutorizado(retorno, idCupom);
    SetaSituacaoCupom(idCupom, "G");
  } else if (s == "P") {
    SetaSituacaoCupom(idCupom, "P");
  } else if (s == "D") {
    // The discard comes before the letter. If it raises, the row keeps its earlier situation and
    // the error goes to the caller.
    DescartarNFCe(idCupom, retorno.chaveAcesso, mmFita, TipoEnvio);
    SetaSituacaoCupom(idCupom, "D");
  } else if (s == "R" || s == "ENVIADA" || s == "RECEBIDA" || s == "REGISTRADA" || s.empty()) {
    // These states, and an empty one, put the row back to "D", from which ValidaSituacaoCupom
    // accepts a new send.
    SetaSituacaoCupom(idCupom, "D");
  }
}

// --- B. send ----------------------------------------------------------------------------------

namespace {

// A snapshot of the coupon row at the time of reading. It does not follow later updates, so code
// that needs the state after a step calls LeCupom again.
struct CupomLido {
  bool existe = false;
  std::string situacao, chave, ignorado;
  int tipoEmissao = 0;
};

CupomLido LeCupom(db::Database& b, double idCupom) {
  db::Query q(&b);
  q.SQL().SetText(
      "SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE, SITUACAO_CUPOM_IGNORADO "
      "FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
  q.ParamByName("P_ID_CUPOM").SetAsFloat(idCupom);
  q.Open();
  CupomLido c;
  // A missing coupon comes back with existe false, empty texts and emission type 0, and raises
  // nothing.
  if (q.IsEmpty()) return c;
  c.existe = true;
  c.situacao = q.FieldByName("SITUACAO").AsString();
  c.chave = q.FieldByName("CHAVE_ACESSO").AsString();
  c.ignorado = q.FieldByName("SITUACAO_CUPOM_IGNORADO").AsString();
  c.tipoEmissao = static_cast<int>(q.FieldByName("TIPO_EMISSAO_NFCE").AsInteger());
  return c;
}

}  // namespace

bool TF_eDoc_Frame::ValidaSituacaoCupom(const std::string& situacao, const std::string& operacao,
                                       const TFormaEmissao& forma) {
  // "R" asks for a resolve and needs a coupon at "P"; every other operation is treated as a send
  // and needs "D". Each refusal shows its own dialog, so callers just stop on false.
  if (operacao == "R") {
    if (situacao == "P") return true;
    ui::MessageDlg("Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o botão enviar caso tenha "
                   "NFCe em Digitação.",
                   ui::mtWarning, ui::mbOK);
    return false;
  }
  if (situacao != "D") {
    ui::MessageDlg("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha NFCe "
                   "em Processamento.",
                   ui::mtWarning, ui::mbOK);
    return false;
  }
  // Form code 1 needs no reason; any other form is refused while its contingency reason is blank.
  if (forma.codigo != 1 && Apara(forma.MotivoContingencia).empty()) {
    ui::MessageDlg("Atenção! Informe o motivo da Contingência para prosseguir! ", ui::mtWarning, ui::mbOK);
    return false;
  }
  return true;
}

void TF_eDoc_Frame::GravaTx2Cupom(double idCupom, const std::string& texto) {
  try {
    BancoPDV().Session().ExecuteWith("UPDATE TALVO_PDV.CUPOM SET TXT2 = :txt WHERE ID_CUPOM = :id",
                                     {{"txt", db::Value(texto)}, {"id", db::Value(idCupom)}});
  } catch (const std::exception&) {
    // The stored text never fails the send.
  }
}

void TF_eDoc_Frame::GravaProtocoloCancelamentoCupom(double idCupom, const std::string& protocolo) {
  try {
    // This block also ends with COMMIT, so it makes permanent whatever the same session still has
    // pending, including the changes of CancelaCupomBanco.
    BancoPDV().Session().ExecuteWith(
        "BEGIN UPDATE TALVO_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = :protocolo WHERE ID_CUPOM = :id; COMMIT; END;",
        {{"protocolo", db::Value(protocolo)}, {"id", db::Value(idCupom)}});
  } catch (const std::exception& e) {
    throw std::runtime_error(
        std::string("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ") + e.what());
  }
}

std::string TF_eDoc_Frame::ResolveDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio) {
  return ConexaoManager().Envia(Caminho(TipoEnvio, "resolve"), net::CorpoCampos({{"chaveNota", chave, true}}));
}

std::string TF_eDoc_Frame::CancelaDocumentoManager(const std::string& chave, const std::string& justificativa,
                                                   TTipoEnvioNFCe TipoEnvio) {
  TConexaoManagerEdoc& conexao = ConexaoManager();
  const std::string retorno =
      conexao.Envia(Caminho(TipoEnvio, "cancela"),
                    {net::LinhaJunta({{"ChaveNota", chave}, {"Justificativa", justificativa}}),
                     "CNPJ=" + conexao.IdHTTP1.Cnpj(), "Grupo=" + conexao.IdHTTP1.Grupo()});
  // The reply is checked before it is returned, so an error raised here reaches CancelarNFCe
  // inside its try and leads to the rollback.
  conexao.IdHTTP1.ValidaExcecao(retorno);
  return retorno;
}

std::string TF_eDoc_Frame::DescartaDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio) {
  try {
    const std::string retorno =
        ConexaoManager().Envia(Caminho(TipoEnvio, "descarta"), net::CorpoCampos({{"chaveNota", chave, true}}));
    ConexaoManager().IdHTTP1.ValidaExcecao(retorno);
    return retorno;
  } catch (const std::exception& e) {
    // The prefix tells the reader of the log that the discard failed, and not the operation that
    // asked for it.
    throw std::runtime_error(std::string("Problemas ao descartar no Manager e-Doc! ") + e.what());
  }
}

std::string TF_eDoc_Frame::EnviaEmailManager(const std::string& emails, const std::string& chave,
                                             TTipoEnvioNFCe TipoEnvio) {
  const std::string retorno = ConexaoManager().Envia(
      Caminho(TipoEnvio, "email"), net::CorpoEmpacotado({{"EmailDestinatario", emails}, {"ChaveNota", chave}}));
  ConexaoManager().IdHTTP1.ValidaExcecao(retorno);
  return retorno;
}

std::string TF_eDoc_Frame::InutilizaNumeracaoManager(const std::string& Serie, const std::string& NotaIni,
                                                     const std::string& NotaFin, const std::string& motivo,
                                                     TTipoEnvioNFCe TipoEnvio) {
  TConexaoManagerEdoc& conexao = ConexaoManager();
  // The year comes from the database clock, in two digits: 2031 gives "31".
  const std::string ano = BancoPDV().Session().QueryValue("SELECT TO_CHAR(SYSDATE, 'YY') FROM DUAL").AsString();
  // The raw reply is returned without a check; InutilizarNFCe decides whether a refusal is raised.
  return conexao.Envia(Caminho(TipoEnvio, "inutiliza"), net::CorpoCampos({{"Ano", ano},
                                                                          {"Serie", Serie},
                                                                          {"NFIni", NotaIni},
                                                                          {"NFFin", NotaFin},
                                                                          {"CNPJ", conexao.IdHTTP1.Cnpj()},
                                                                          {"Justificativa", motivo, true}}));
}

std::string TF_eDoc_Frame::ConsultaXmlDestinatario(const std::string& chave, TTipoEnvioNFCe TipoEnvio) {
  // The filter asks for authorised documents with this key, the highest handle first. For a
  // document in another state RecuperarXMLNFCe therefore has no XML to save.
  const std::string retorno = ConexaoManager().Consulta(
      Caminho(TipoEnvio, "consulta"), "&Campos=xmldestinatario&Visao=" + Visao(TipoEnvio) + "&Filtro=chave=" + chave +
                                          "+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc");
  ConexaoManager().IdHTTP1.ValidaExcecao(retorno);
  return RetiraCDataXml(retorno);
}

// True means that the row ended at "A" or "G", or that a contingency form was used. A refusal by
// ValidaSituacaoCupom or an "Exception" in the description gives false.
bool TF_eDoc_Frame::EnviarNFCe(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                               TTipoEnvioNFCe TipoEnvio) {
  db::Database& b = BancoPDV();
  const CupomLido cupom = LeCupom(b, idCupom);
  // The chosen emission form is stored before the text is built. The WHERE leaves coupons that
  // already have an ID_TRANSMITIDO as they are.
  if (cupom.existe && cupom.tipoEmissao != FormaEmissaoSelecionada.codigo)
    b.Session().ExecuteWith(
        "UPDATE TALVO_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :tipo WHERE ID_CUPOM = :id AND NVL(ID_TRANSMITIDO, 0) = 0",
        {{"tipo", db::Value(static_cast<int>(FormaEmissaoSelecionada.codigo))}, {"id", db::Value(idCupom)}});
  AtualizaDataEmissaoCupom(idCupom);
  // Judged on the situation read at the start of the method, since TransmitirNFCe moves the row to
  // "P" later on.
  if (!ValidaSituacaoCupom(cupom.situacao, "E", FormaEmissaoSelecionada)) return false;
  TRetornoManager r;
  if (TipoEnvio == teNFCE) r = TransmitirNFCe(idCupom, mmFita, FormaEmissaoSelecionada);
  else if (TipoEnvio == TeNFE) r = EnviarNFeCupom(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
  // This search minds upper and lower case, unlike the one in ReenviarNFCe. It is made on the
  // description, before the row is consulted.
  if (r.descricaoRetorno.find("Exception") != std::string::npos) return false;
  // The row is read again because the send has changed it; the first snapshot still holds "D".
  const std::string situacao = LeCupom(b, idCupom).situacao;
  if (situacao == "A" || situacao == "G") return true;
  return FormaEmissaoSelecionada.codigo != 1;
}

// Runs the whole send and reports errors in the log instead of raising them. The returned record
// stays at its defaults when the failure comes before the service's answer is read, so EnviarNFCe
// looks at the row for the outcome.
TRetornoManager TF_eDoc_Frame::TransmitirNFCe(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& forma) {
  TConexaoManagerEdoc& conexao = ConexaoManager();
  TRetornoManager r;
  const auto log = [&](const std::string& t) { RegistrarLogNFCe(t, mmFita, idCupom); };
  try {
    // Checked before a batch number is drawn and before the row goes to "P", so this refusal
    // leaves both as they were.
    if (NumeracaoAutomaticaManager(conexao, "NFCE") == "1")
      throw std::runtime_error(
          "Atenção! Operação não permitida!\r    O ducumento NFC-e está com numeração\r      automática ativa no "
          "ManagerEdoc.");
    // The format and the batch number have to stand ahead of the coupon's lines. Drawing the
    // number consumes it: a send that fails later leaves a gap in the sequence.
    std::vector<std::string> lista{"Formato=tx2", "NumLote=" + Numero(GerarNFCeNumeroLote(teNFCE))};
    log("");
    log(kTraco);
    log("Início do Envio da NFCe a SEFAZ");
    log(" ");
    // The row is marked as in processing before anything is sent. If the program stops after the
    // send, the coupon then asks for a resolve instead of a second send.
    SetaSituacaoCupom(idCupom, "P");
    TNFCe cupom;
    cupom.id_NFCe = idCupom;
    cupom.TipoEnvio = teNFCE;
    OpcoesTx2NFCe opcoes;
    opcoes.pdv = &BancoPDV();
    opcoes.ambiente = lblAmbiente->Caption();
    opcoes.logVermelho = [&](const std::string& l) { RegistrarLogNFCeCor(l, mmFita, idCupom, clLogVermelho); };
    MontaTx2NFCe(cupom, opcoes);
    lista.insert(lista.end(), cupom.NFCe.begin(), cupom.NFCe.end());
    // Read after the text has been built, so the key the row holds at this point is the one the
    // query below filters by.
    const std::string chave = LeCupom(BancoPDV(), idCupom).chave;
    if (!chave.empty() && IgnorarModoCupom(chave, forma.codigo)) lista.push_back("ignorarmodo=true");
    std::string texto;
    // Line breaks go between the lines and not after the last one. The same text is stored on the
    // coupon and posted to the service.
    for (const std::string& l : lista) texto += (texto.empty() ? "" : "\r\n") + l;
    GravaTx2Cupom(idCupom, texto);
    log("   Enviando arquivo...");
    log("   Aguardando retorno da SEFAZ...");
    const std::string envio = conexao.Envia("/ManagerAPIWeb/nfce/envia", net::CorpoCampos({{"arquivo", texto, true}}));
    // The outcome is taken from this query and not from the reply to the send, which is kept for
    // the check further down.
    const std::string consulta = conexao.Consulta(
        "/ManagerAPIWeb/nfce/consulta",
        std::string("&Campos=") + kCampos13 + "&Visao=TspdNFCe&Filtro=chave=" + chave + "&Ordem=handle%20desc");
    log("   Processando retorno da SEFAZ...");
    r = InterpretaRetornoNFCe(consulta, forma.descricao, teNFCE, idCupom);
    GravarXMLRetornoSefaz(r.xmlDestinatario, consulta, idCupom, &BancoPDV().Session());
    AplicaSituacaoCupom(r, idCupom, mmFita, teNFCE);
    // Comes after the row has been updated, and only when the coupon is not authorised: an error
    // text in the send's reply does not overrule an "A" found by the query.
    if (r.situacao != "A") conexao.IdHTTP1.ValidaExcecao(envio);
    // For a contingency form, being registered or sent is already a success: the coupon is logged
    // in green and printed although it is not "A". With form code 1 the same situations are logged
    // in red.
    const bool contingenciaAceita = forma.codigo != 1 && (r.situacao == "R" || r.situacao == "ENVIADA" ||
                                                          r.situacao == "REGISTRADA");
    if (r.situacao == "A") {
      RegistrarLogNFCeCor("   Autorizado o uso da NFCe", mmFita, idCupom, clLogVerde);
      ImprimirNFe_NFCeManagerEdoc(Numero(idCupom), r.chaveAcesso, teNFCE, "I");
    } else if (contingenciaAceita) {
      RegistrarLogNFCeCor("   " + r.descricaoRetorno, mmFita, idCupom, clLogVerde);
      // The reply may bring no key; the one stored on the coupon then serves for the printing.
      ImprimirNFe_NFCeManagerEdoc(Numero(idCupom), r.chaveAcesso.empty() ? chave : r.chaveAcesso, teNFCE, "I");
    } else {
      RegistrarLogNFCeCor("   " + r.descricaoRetorno, mmFita, idCupom, clLogVermelho);
    }
  } catch (const ui::EAbort&) {
    // The text's own refusal is in the log already.
  } catch (const std::exception& e) {
    RegistrarLogNFCeCor(std::string("   ") + e.what(), mmFita, idCupom, clLogVermelho);
    // Records whether the last failure was the service's stand-by exception. ResolverNFCe sets the
    // same field in its own handler.
    exceptionStandBy = ContemSemCaixa(e.what(), "EspdManNFCeStandByException");
  }
  // Placed after the handlers, so the block in the log is closed after a failure as well.
  log(" ");
  log("Término do Envio da NFCe a SEFAZ");
  log(kTraco);
  return r;
}

// --- H. send again ------------------------------------------------------------------------------

bool TF_eDoc_Frame::ReenviarNFCe(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                 const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente) {
  const CupomLido cupom = LeCupom(BancoPDV(), idCupom);
  // Without an access key there is nothing to ask the service about, so a coupon that has none is
  // not sent again from here.
  if (cupom.chave.empty()) return false;
  const auto log = [&](const std::string& t) { RegistrarLogNFCe(t, mmFita, idCupom); };
  TRetornoManager r = ConsultaDocumentoManager(cupom.chave, TipoEnvio, idCupom);
  const std::string& s = r.situacao;
  if (s == "A") {
    // The service already has the authorisation, so nothing is sent again: the row is brought into
    // line if it differs, and the result is true in both cases.
    if (cupom.situacao != "A") {
      log("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.");
      AtualizaCupomAutorizado(r, idCupom);
      log("Atualização realizada!");
      log(r.descricaoRetorno);
    }
    return true;
  }
  if (s == "C") {
    // A coupon cancelled on both sides is left as it is.
    if (cupom.situacao != "C") {
      log("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.");
      CancelaCupomBanco(r.dataCancelamento, "Cancelamento da NFCe", UserName, idCupom);
      log("Atualização realizada!");
      log(r.descricaoRetorno);
    }
    return false;
  }
  if (s == "RECEBIDA" || s == "ENVIADA" || s == "REGISTRADA" || s == "P") {
    // The document is at the service without a final answer. It is resolved first, then queried
    // again, and the fresh record goes to the row; only "A" counts as success.
    const std::string resolvido = ResolverNFCe(idCupom, cupom.chave, mmFita, TipoEnvio);
    // Looks in the resolve's text for a late issue date or a stand-by. In either case the coupon's
    // offline-contingency flag is cleared, but only for a call with docPendente 1.
    if (docPendente == 1) TratarRejeicaoManagerNFCe(resolvido, idCupom);
    r = ConsultaDocumentoManager(cupom.chave, TipoEnvio, idCupom);
    AplicaSituacaoCupom(r, idCupom, mmFita, TipoEnvio);
    return r.situacao == "A";
  }
  // Reached by the remaining answers, for example "D" or "G". The document is queried once more
  // and its description logged, while the coupon row is not changed.
  if (!s.empty()) {
    r = ConsultaDocumentoManager(cupom.chave, TipoEnvio, idCupom);
    log(r.descricaoRetorno);
    return !ContemSemCaixa(r.descricaoRetorno, "EXCEPTION");
  }
  // The service does not know the coupon.
  if (cupom.situacao == "P") SetaSituacaoCupom(idCupom, "D");
  // Just one combination is annulled: situation "I" with the ignored mark at "N". Every other
  // unknown coupon goes through the full send.
  if (cupom.ignorado != "N" || cupom.situacao != "I")
    return EnviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
  SetaSituacaoCupom(idCupom, "B");
  log("Documento Não encontrado. Cupom foi ANULADA");
  return false;
}

// --- I. resolve -----------------------------------------------------------------------------------

std::string TF_eDoc_Frame::ResolverNFCe(double id_cupom, const std::string& chave_Acesso, ui::RichLog* mmFita,
                                        TTipoEnvioNFCe TipoEnvio) {
  std::string resultado;
  const std::string tipo = Palavra(TipoEnvio);
  // These calls log with id 0, so the texts reach the memo but not the coupon row.
  RegistrarLogNFCe(kTraco, mmFita, 0);
  RegistrarLogNFCe("Consultando a " + tipo + "...", mmFita, 0);
  TRetornoManager r = ConsultaDocumentoManager(chave_Acesso, TipoEnvio, id_cupom);
  const std::string& s = r.situacao;
  // The service's state decides and not the row's. A document found authorised, for example, gets
  // the message and an empty result, and the row is left alone.
  if (s != "P" && s != "REGISTRADA" && s != "ENVIADA" && s != "RECEBIDA" && s != "REJEITADA") {
    RegistrarLogNFCe("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser "
                     "resolvidos!",
                     mmFita, 0);
    RegistrarLogNFCe(kTraco, mmFita, 0);
    return resultado;
  }
  try {
    RegistrarLogNFCe("Resolvendo...", mmFita, 0);
    const std::string retorno = ResolveDocumentoManager(chave_Acesso, TipoEnvio);
    // Filled before the reply is checked, so the caller receives the text even when the check
    // raises. ReenviarNFCe needs it to find a late date or a stand-by. If the request itself
    // fails, the result stays empty.
    resultado = TF_SAT::ReplaceCaracteres(retorno);
    ConexaoManager().IdHTTP1.ValidaExcecao(retorno);
    r = ConsultaDocumentoManager(chave_Acesso, TipoEnvio, id_cupom);
    AplicaSituacaoCupom(r, id_cupom, mmFita, TipoEnvio);
    RegistrarLogNFCe(r.descricaoRetorno, mmFita, 0);
  } catch (const ui::EAbort&) {
    // An abort is passed on as it is: no discard, and the row keeps its situation.
    throw;
  } catch (const std::exception& e) {
    const std::string m = e.what();
    RegistrarLogNFCe(m, mmFita, 0);
    exceptionStandBy = ContemSemCaixa(m, "EspdManNFCeStandByException");
    // Three errors rule out the discard: the service does not find the document, it is in
    // contingency mode, or it is on stand-by. After any other error the document is discarded at
    // the service.
    if (m.find("EspdManNFCeHandleNotFoundException") == std::string::npos &&
        m.find("O ManagerEdoc está em modo de contingência") == std::string::npos &&
        m.find("EspdManNFCeStandByException") == std::string::npos) {
      // A failing discard is logged in red and goes no further, so the row still reaches the
      // update below.
      try {
        DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
      } catch (const std::exception& d) {
        RegistrarLogNFCeCor(d.what(), mmFita, 0, clLogVermelho);
      }
    }
    // Runs after every error handled here, with or without a discard, and makes the coupon ready
    // for a new send.
    SetaSituacaoCupom(id_cupom, "D");
  }
  RegistrarLogNFCe(kTraco, mmFita, 0);
  return resultado;
}

// --- J. query -----------------------------------------------------------------------------------

TRetornoManager TF_eDoc_Frame::ConsultarNFCe(double id_Cupom, const std::string& chave_Acesso, ui::RichLog* mmFita,
                                             TTipoEnvioNFCe TipoEnvio) {
  RegistrarLogNFCe(kTraco, mmFita, 0);
  RegistrarLogNFCe("Consultando NFCe...", mmFita, 0);
  RegistrarLogNFCe("   Aguardando retorno da SEFAZ...", mmFita, 0);
  // A pure query: the record is returned to the caller, its description goes to the memo, and the
  // coupon row is not updated from it.
  TRetornoManager r = ConsultaDocumentoManager(chave_Acesso, TipoEnvio, id_Cupom);
  RegistrarLogNFCe(r.descricaoRetorno, mmFita, 0);
  RegistrarLogNFCe("Término da Consulta.", mmFita, 0);
  RegistrarLogNFCe(kTraco, mmFita, 0);
  return r;
}

// --- K. cancel ----------------------------------------------------------------------------------

void TF_eDoc_Frame::CancelarNFCe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                                 ui::RichLog* mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio) {
  (void)chave_Acesso;
  const std::string tipo = Palavra(TipoEnvio);
  const auto log = [&](const std::string& t) { RegistrarLogNFCe(t, mmFita, id_Cupom); };
  log(kTraco);
  log("Cancelando " + tipo + "...");
  db::Database& b = BancoPDV();
  db::Query q(&b);
  q.SQL().SetText(
      "SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO, NUMERO_CUPOM, DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM "
      "FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM");
  q.ParamByName("P_ID_CUPOM").SetAsFloat(id_Cupom);
  q.Open();
  // Tested on the row itself and not at the service. A missing coupon gets the same refusal as one
  // that is not at "A".
  if (q.IsEmpty() || q.FieldByName("SITUACAO").AsString() != "A") {
    ui::MessageDlg("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação "
                   "\"Autorizada\"!",
                   ui::mtWarning, ui::mbOK);
    log(kTraco);
    return;
  }
  // The key stored on the coupon is used from here on, whatever key the caller passed.
  const std::string chave = q.FieldByName("CHAVE_ACESSO").AsString();
  q.Close();
  // An already open transaction is joined; if none is open, one is started, so the updates of
  // CancelaCupomBanco can be taken back together.
  if (!b.InTransaction()) b.StartTransaction();
  try {
    // Raised inside the try, so a closed cash day leads to the dialog, the rollback and the abort,
    // and the service is not contacted.
    if (FechamentoCaixaPosterior(id_Cupom)) throw std::runtime_error("Fechamento de caixa já realizado.");
    const std::string agora =
        b.Session().QueryValue("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL").AsString();
    // The row is changed before the service is asked. A database error thus shows up while the
    // document is still valid, and a refusal can be undone by the rollback.
    CancelaCupomBanco(agora, Justificativa, UserName, id_Cupom);
    const std::string retorno = CancelaDocumentoManager(chave, Justificativa, TipoEnvio);
    TRetornoManager r = DivideRetornoCancelamento(retorno, ConexaoManager().delimitador());
    // Kept aside because r is replaced by the query below, and the red log line needs the text of
    // the refusal itself.
    const std::string descricao = r.descricaoRetorno;
    // The cancellation counts only when a new query finds the document at "C"; the reply to the
    // request alone does not decide.
    if (TipoEnvio == teNFCE || TipoEnvio == TeNFE) r = ConsultaDocumentoManager(chave, TipoEnvio, id_Cupom);
    if (r.situacao != "C") {
      // Undone first, so that the coupon's log keeps the refusal.
      if (b.InTransaction()) b.Rollback();
      RegistrarLogNFCeCor("   " + descricao, mmFita, id_Cupom, clLogVermelho);
    } else {
      GravaProtocoloCancelamentoCupom(id_Cupom, r.protocoloCancelamento);
      RegistrarLogNFCeCor("   Evento Registrado e Vinculado a " + tipo + "!", mmFita, id_Cupom, clLogVerde);
      if (b.InTransaction()) b.Commit();
    }
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Ocorreu um erro durante o cancelamento do Cupom! ") + e.what(), ui::mtError, ui::mbOK);
    // The cancellation is undone before the red line is logged, so a log text written to the row
    // is not lost with it.
    if (b.InTransaction()) b.Rollback();
    RegistrarLogNFCeCor(std::string("   ") + e.what(), mmFita, id_Cupom, clLogVermelho);
    log(kTraco);
    // Ends the calling action after the user has seen the dialog. The closing rule is logged just
    // before, because the one at the end is not reached on this path.
    ui::Abort();
  }
  log(kTraco);
}

// --- L. printing --------------------------------------------------------------------------------

std::string TF_eDoc_Frame::ImprimirNFe_NFCeManagerEdoc(const std::string& ID_CUPOM, const std::string& chave_acesso,
                                                       TTipoEnvioNFCe TipoEnvio, const std::string& TipoImpressao) {
  (void)ID_CUPOM;
  if (Apara(chave_acesso).empty()) return {};
  try {
    TConexaoManagerEdoc& conexao = ConexaoManager();
    // Documents other than NFC-e are fetched as a PDF and opened on the screen; the print settings
    // of the point of sale are not consulted.
    if (TipoEnvio != teNFCE) {
      const std::string endereco =
          conexao.Consulta("/ManagerAPIWeb/nfe/imprime", "chavenota=" + chave_acesso + "&url=1&ModoImpressao=PDF");
      const std::string arquivo = Baixa(endereco, chave_acesso);
      if (!sys::CurrentShell().Open(arquivo)) throw std::runtime_error("Não foi possível abrir o arquivo " + arquivo);
      return endereco;
    }
    db::Query q(&BancoPDV());
    // A point of sale of 0 matches every one of the company, and the ordering then makes the
    // lowest SEQUENCIAL_PDV supply the print form and the printer.
    q.SQL().SetText(
        "SELECT FORMA_IMPRESSAO, NFCE_IMPRESSORA FROM TALVO_PDV.PDV WHERE CODIGO_EMPRESA = :empresa "
        "AND (:pdv = 0 OR SEQUENCIAL_PDV = :pdv) ORDER BY SEQUENCIAL_PDV");
    q.ParamByName("empresa").SetAsInteger(FEmpresaPDV);
    q.ParamByName("pdv").SetAsFloat(FSequencialPDV);
    q.Open();
    const std::string forma = q.IsEmpty() ? std::string() : q.FieldByName("FORMA_IMPRESSAO").AsString();
    const std::string impressora = q.IsEmpty() ? std::string() : q.FieldByName("NFCE_IMPRESSORA").AsString();
    // The forms "E" and "P" act for the type "R" alone, and here the service does the printing.
    // TransmitirNFCe passes "I", so with these two forms its call returns empty text and prints
    // nothing.
    if (forma == "E" && TipoImpressao == "R") {
      std::string consulta = "ChaveNota=" + chave_acesso + "&Url=0&ModoImpressao=impressora";
      // The printer name is encoded because it becomes part of the query string; without a
      // configured name the parameter is left out.
      if (!impressora.empty()) consulta += "&Impressora=" + net::CodificaValorManager(impressora);
      return conexao.Consulta("/ManagerAPIWeb/nfce/imprime", consulta + "&quantidade=1&TextoLivre=SEGUNDA%20VIA");
    }
    if (forma == "P" && TipoImpressao == "R")
      return conexao.Envia("/ManagerAPIWeb/printmanager",
                           {"chave=" + chave_acesso, "Visao=TspdNFCe", "sincronizadopm=0",
                            "cnpj=" + conexao.IdHTTP1.Cnpj(), "grupo=" + conexao.IdHTTP1.Grupo()});
    // The document is downloaded and printed from this machine, for both types; "R" adds the
    // second-copy text.
    if (forma == "L") {
      const std::string endereco = conexao.Consulta(
          "/ManagerAPIWeb/nfce/imprime",
          "chavenota=" + chave_acesso + "&url=1" + (TipoImpressao == "R" ? "&TextoLivre=SEGUNDA%20VIA" : ""));
      const std::string arquivo = Baixa(endereco, chave_acesso);
      if (!sys::CurrentShell().Print(arquivo, ""))
        throw std::runtime_error("Não foi possível imprimir o arquivo " + arquivo);
      return endereco;
    }
    // No print form matched the type, which is not treated as an error.
    return {};
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

void TF_eDoc_Frame::ImprimirNFCe(const std::string& chave_acesso, ui::RichLog*) {
  ImprimirNFe_NFCeManagerEdoc({}, chave_acesso, teNFCE, "R");
}

void TF_eDoc_Frame::PreviewNFCe(const std::string& chave_acesso, ui::RichLog* mmFita) {
  RegistrarLogNFCe(kTraco, mmFita, 0);
  RegistrarLogNFCe("  Gerando PDF...", mmFita, 0);
  ImprimirNFe_NFCeManagerEdoc({}, chave_acesso, TeNFE, "I");
  RegistrarLogNFCe(kTraco, mmFita, 0);
}

// --- M. e-mail ------------------------------------------------------------------------------------

void TF_eDoc_Frame::EnviarEmailNFCe(double idCupom, const std::string& Emails, const std::string& Chave_Acesso,
                                    ui::RichLog* mmFita, TTipoEnvioNFCe TipoEnvio) {
  (void)idCupom;
  if (Emails.empty()) return;
  RegistrarLogNFCe(kTraco, mmFita, 0);
  RegistrarLogNFCe("Enviando e-mail...", mmFita, 0);
  // The error is held back so that the closing lines of the log are written first; it is raised at
  // the end.
  std::string retorno, erro;
  try {
    retorno = EnviaEmailManager(Emails, Chave_Acesso, TipoEnvio);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  RegistrarLogNFCe(retorno, mmFita, 0);
  RegistrarLogNFCe("   E-mail enviado para: " + Emails, mmFita, 0);
  RegistrarLogNFCe(kTraco, mmFita, 0);
  if (!erro.empty()) throw std::runtime_error(erro);
}

// --- N. XML recovery ------------------------------------------------------------------------------

void TF_eDoc_Frame::RecuperarXMLNFCe(const std::string& chave_acesso, ui::RichLog* mmFita, double id_Cupom,
                                     TTipoEnvioNFCe TipoEnvio) {
  // A blank key ends the call without a message, since the query by key would have nothing to look
  // for.
  if (Apara(chave_acesso).empty()) return;
  RegistrarLogNFCe(kTraco, mmFita, 0);
  RegistrarLogNFCe("Recuperando o xml...", mmFita, 0);
  const std::string xml = ConsultaXmlDestinatario(chave_acesso, TipoEnvio);
  if (!Apara(xml).empty()) {
    // Named after the access key, so a second recovery of the same coupon targets the same file.
    const std::string arquivo = GetNomeDiretorioTemp() + chave_acesso + ".xml";
    GravaArquivo(arquivo, xml);
    RegistrarLogNFCe("   Arquivo xml gerado em: " + arquivo, mmFita, 0);
    if (ui::MessageDlg("Deseja visualizar o arquivo XML referente ao cupom nº " + Numero(id_Cupom) + "?",
                       ui::mtConfirmation, ui::mbYesNo) == ui::mrYes)
      sys::CurrentShell().Open(arquivo);
  } else {
    RegistrarLogNFCe("  Não foi possível recuperar o xml.", mmFita, 0);
  }
  RegistrarLogNFCe(kTraco, mmFita, 0);
}

// --- O. discard -----------------------------------------------------------------------------------

void TF_eDoc_Frame::DescartarNFCe(double id_cupom, const std::string& chave_Acesso, ui::RichLog* mmFita,
                                  TTipoEnvioNFCe TipoEnvio) {
  // Logged with the coupon's id, so for the origins that write to the database these lines reach
  // the row too. A failing discard raises out of here, before the closing rule, and the caller has
  // to handle it.
  RegistrarLogNFCe(kTraco, mmFita, id_cupom);
  RegistrarLogNFCe("   Descartando " + Palavra(TipoEnvio) + "...", mmFita, id_cupom);
  const std::string retorno = DescartaDocumentoManager(chave_Acesso, TipoEnvio);
  RegistrarLogNFCe(retorno, mmFita, id_cupom);
  RegistrarLogNFCe(kTraco, mmFita, id_cupom);
}

// --- P. number voiding --------------------------------------------------------------------------

TRetornoManager TF_eDoc_Frame::InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                                              const std::string& NotaFin, const std::string& motivo,
                                              bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio) {
  TConexaoManagerEdoc& conexao = ConexaoManager();
  // Only the service is involved: no coupon row is changed for the voided numbers.
  const std::string retorno = InutilizaNumeracaoManager(Serie, NotaIni, NotaFin, motivo, TipoEnvio);
  TRetornoManager r;
  DivideRetornoProtocolo(retorno, r, conexao.delimitador());
  r.retorno_completo = retorno;
  // Code 102 is the authority's voiding granted: only an error or a rejection is raised.
  if (MostrarExcecao) {
    // The uppercased copy serves both spellings of the rejection, with and without accents.
    const std::string m = Maiusc(retorno);
    if (retorno.find("EXCEPTION") != std::string::npos || m.find("REJEICAO") != std::string::npos ||
        m.find(Maiusc("REJEIÇÃO")) != std::string::npos) {
      const std::string d = conexao.delimitador().empty() ? "|" : conexao.delimitador();
      std::string resto = retorno;
      // Drops the first two fields so that the message starts at the third: "7|8|REJEICAO: x"
      // raises "REJEICAO: x". With fewer than two delimiters the raised text is empty.
      for (int i = 0; i < 2; ++i) {
        const size_t p = resto.find(d);
        resto = p == std::string::npos ? std::string() : resto.substr(p + d.size());
      }
      throw std::runtime_error(resto);
    }
  }
  return r;
}

// --- Q. status --------------------------------------------------------------------------------------

TStatusNFCe TF_eDoc_Frame::ValidarStatusNFCe(const std::string& retorno) {
  const TStatusServicoEdoc s = LeTextoStatusServico(retorno);
  TStatusNFCe st;
  st.Ambiente = s.ambiente;
  // Both "FSDA" and "FS" give 1. A mode with no match leaves Modo at the value a new TStatusNFCe
  // has.
  if (s.modo == "Normal") st.Modo = 0;
  else if (s.modo == "FSDA" || s.modo == "FS") st.Modo = 1;
  else if (s.modo == "DPEC") st.Modo = 2;
  else if (s.modo == "SCAN") st.Modo = 3;
  st.SitScan = s.scan;
  st.SitSefaz = s.normal;
  return st;
}

TStatusNFCe TF_eDoc_Frame::ConsultarStatusNFCe(ui::RichLog* mmFita) {
  try {
    // The id 0 keeps the status texts in the memo; no coupon is involved.
    RegistrarLogNFCe("Consultando Status do Serviço...", mmFita, 0);
    const std::string retorno = ConexaoManager().Consulta("/ManagerAPIWeb/nfce/status");
    const TStatusNFCe st = ValidarStatusNFCe(retorno);
    RegistrarLogNFCe(retorno, mmFita, 0);
    return st;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

// --- R. contingency reasons -------------------------------------------------------------------------

void TF_eDoc_Frame::CarregarMotivosContingenciaNFCe(ui::ComboBox* Combo) {
  // The reasons stand in one parameter field of the company given to setarParametrosEDocNFCe. A
  // missing row or a null value adds nothing to the list.
  const db::Value v = BancoPDV().Session().QueryValue(
      "SELECT EDOC_MOTIVOS_CONTINGENCIA FROM TALVO_PDV.PARAMETROS WHERE CODIGO_EMPRESA = :empresa",
      {{"empresa", db::Value(FEmpresaPDV)}});
  const QString texto = v.IsNull() ? QString() : QString::fromStdString(v.AsString());
  // Split at semicolons, with blanks trimmed and empty parts skipped: "Sem internet; ;Falha" gives
  // two entries.
  for (const QString& parte : texto.split(';')) {
    const QString motivo = parte.trimmed();
    if (!motivo.isEmpty()) Combo->AddItem(motivo.toStdString());
  }
  // No reason is preselected, so the user has to choose one on purpose.
  Combo->SetItemIndex(-1);
}
