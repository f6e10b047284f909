#pragma once
// The checks and derived values of an NF-e's document text that do not need
// the tag queries: the access key read from the header's Id, the series a
// natural-person issuer may use, and the technical responsible's hash.
#include <string>

// The setting that holds the technical responsible's CSRT (a secret).
inline constexpr const char* kSettingCsrtRespTecnico = "csrtRespTecnico";

// The 44-digit key after the prefix "NFe" of ID_A03, trimmed; raises
// "Atenção! A Chave de acesso não foi gerada corretamente!" when nothing is left.
std::string ChaveAcessoDoIdNFe(const std::string& idA03);

// A natural-person issuer may only use series 920 to 969.
void ValidaSerieEmitentePessoaFisica(int serie, bool pessoaFisica);

// hashCSRT of the NF-e layout: Base64 of the SHA-1 of the CSRT followed by the
// access key (28 characters).
std::string HashCSRT(const std::string& csrt, const std::string& chaveAcesso);

// The hashCSRT the header query gets: empty unless `enviaHashRespTecnico` is 1;
// then HashCSRT with the CSRT of the deployment setting, and a refusal naming
// the setting when it is not set.
std::string HashCSRTDaNota(int enviaHashRespTecnico, const std::string& chaveAcesso);

#include <vector>

struct TNFe;

// One "AUTXML" part per entity allowed to fetch the note's XML: CNPJ_GA02 for
// a 14-character document, CPF_GA03 for a shorter one.
void MontaAutorizadosXmlNFe(std::vector<std::string>& lista, int id_nota);

// Stores the whole text (lines joined by CR LF) as the note's ARQUIVO_TX2.
// Raises on a database failure: the send routine writes it in red in its log
// and goes on with the send.
void GravaTx2NFe(const TNFe& nfe);
