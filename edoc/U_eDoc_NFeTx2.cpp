/*
 * Checks and derives values for an NF-e's text, lists who may fetch its XML, and stores the
 * finished text on the note. The access key cut from the header's Id feeds the technical
 * responsible's hash, so the key has to be read before the hash is asked for. The two functions
 * that touch the database each open their own query on the shared Database1; the others work from
 * their arguments, plus one deployment setting.
 */
#include "edoc/U_eDoc_NFeTx2.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Query.h"
#include "platform/sys/Settings.h"

namespace {

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

const char* const kSqlAutorizadosXml =
    "SELECT CASE WHEN LENGTH(E.CPF_CNPJ) = 14 THEN E.CPF_CNPJ END CNPJ_GA02,"
    "       CASE WHEN LENGTH(E.CPF_CNPJ) < 14 THEN E.CPF_CNPJ END CPF_GA03,"
    "       A.ID_NOTA_FISCAL"
    "  FROM TALVO_NFE.NOTA_FISCAL_AUTORIZA_XML A"
    "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = A.ID_ENTIDADE"
    " WHERE A.ID_NOTA_FISCAL = :id_nota"
    " ORDER BY A.ID_NOTA_FISCAL_AUTORIZA_XML";

const char* const kSqlGravaTx2 =
    "UPDATE TALVO_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :tx2 WHERE ID_NOTA_FISCAL = :id_nota_fiscal";

}  // namespace

std::string ChaveAcessoDoIdNFe(const std::string& idA03) {
  const std::string id = Apara(idA03);
  // The prefix counts only at position 0, and the rest is trimmed again: "NFe 123" gives "123". An
  // Id without the prefix is taken whole, and its length is not checked here.
  const std::string chave = id.rfind("NFe", 0) == 0 ? Apara(id.substr(3)) : id;
  if (chave.empty()) throw std::runtime_error("Atenção! A Chave de acesso não foi gerada corretamente!");
  return chave;
}

void ValidaSerieEmitentePessoaFisica(int serie, bool pessoaFisica) {
  if (pessoaFisica && (serie < 920 || serie > 969))
    throw std::runtime_error("Atenção! Série " + std::to_string(serie) +
                             " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série "
                             "entre 920 e 969");
}

std::string HashCSRT(const std::string& csrt, const std::string& chaveAcesso) {
  TSha1Digest digest{};
  Sha1Texto(csrt + chaveAcesso, digest);
  // Base64 runs over the 20 raw digest bytes, not their hexadecimal text. The length is passed
  // explicitly because a digest may contain zero bytes.
  const QByteArray bytes(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(digest.size()));
  return bytes.toBase64().toStdString();
}

std::string HashCSRTDaNota(int enviaHashRespTecnico, const std::string& chaveAcesso) {
  // Leaving first means the setting is required only of those who send the hash.
  if (enviaHashRespTecnico != 1) return "";
  const std::string csrt = Apara(sys::DeploymentSetting(kSettingCsrtRespTecnico));
  if (csrt.empty())
    throw std::runtime_error(std::string("Atenção! O envio do hash do responsável técnico está ativo, mas o CSRT "
                                         "não está configurado (configuração \"") +
                             kSettingCsrtRespTecnico + "\").");
  return HashCSRT(csrt, chaveAcesso);
}

void MontaAutorizadosXmlNFe(std::vector<std::string>& lista, int id_nota) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlAutorizadosXml);
  q.ParamByName("id_nota").SetAsInteger(id_nota);
  q.Open();
  FechaConsultaTx2 fecha(q);
  EscrevePartesTx2(lista, q, "AUTXML");
}

void GravaTx2NFe(const TNFe& nfe) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlGravaTx2);
  q.ParamByName("tx2").SetAsMemo(TextoTx2(nfe.NFe));
  q.ParamByName("id_nota_fiscal").SetAsInteger(nfe.id_nota);
  q.ExecSQL();
}
