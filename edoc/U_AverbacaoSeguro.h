#pragma once
// Cargo-insurance endorsement of a CT-e: the data sent for it (the CT-e's XML and its
// insurer's web-service settings), the call to the insurer's service and the reading of
// its reply. The document managers call EnviaAverbacaoCTe and record the result.
#include <string>

namespace db {
class Database;
}

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TEnvioAverbacao {
  bool utilizaWebService = false;
  std::string usuario;
  std::string senha;
  std::string codAtm;
  std::string xmlCte;
  std::string xmlCteCancel;
  // -1 no insurer row for the CT-e; 1 the insurer endorses through the service; 0 it does not.
  int retorno = -1;
};

struct TXMLAverbacao {
  std::string XML;
  std::string NumDoc;
  std::string SerieDoc;
  std::string FilialDoc;
  std::string CNPJEmissor;
  std::string DataAverbacao;
  std::string HoraAverbacao;
  std::string ProtocoloAverbacao;
  std::string CodigoErro;
  std::string ValorEnviado;
  std::string ValorEsperado;
  std::string Limite;
  std::string DescCompletaErro;
  TTipoRetorno tipoRetorno = TTipoRetorno::trNaoPossuiSeguradora;
};

// The first insurance row of the issuer (responsible 4) of a normal CT-e whose endorsement
// is not cancelled, with its insurer's settings; none: retorno -1, everything empty.
TEnvioAverbacao CarregaDadosAverbacao(double idCte, db::Database* banco = nullptr);

// operacao 0 endorses the authorised CT-e, 1 its cancellation (the cancellation XML with the
// same credentials). Without an insurer row, or with an insurer that does not use the
// service, nothing is sent. Failures of the call (EAverbacaoSeguro) reach the caller.
TXMLAverbacao EnviaAverbacaoCTe(int operacao, double idCte, db::Database* banco = nullptr);

// The reply's kind by its upper-case text ("<AVERBADO>", then "<TESTE>", else an error) and
// its fields, node texts as they stand. An error with code "001" (already endorsed) is an
// endorsement with the protocol of the error details. A reply without the node of its kind,
// the protocol number of an endorsement or the code of an error (or not XML at all) is an
// error result saying the reply is incomplete, with the reply kept in XML.
TXMLAverbacao LeRetornoAverbacao(const std::string& resposta);
