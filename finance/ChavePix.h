#pragma once
// The PIX key a clerk types on a modality page, by its key kind (TIPO_CHAVE:
// "01" phone, "02" e-mail, "03" CPF/CNPJ, "04" random key, "05" bank data).
#include <string>

// A key pressed in the key field: false when the key is dropped (a phone or
// CPF/CNPJ key takes digits and Backspace only). A phone key holding one digit
// becomes "+55" and that digit before the key goes in.
bool TeclaChavePix(const std::string& tipo, std::string& texto, char16_t tecla);

// The message that refuses a key of its kind (an e-mail without "@", a CPF/CNPJ
// not of 11 or 14 characters), empty when the key passes. An empty key passes.
std::string ErroChavePix(const std::string& tipo, const std::string& chave);

// Leaving the key field: the key as typed, trimmed (random and e-mail keys are
// case-sensitive), or the refusal's message in 'erro'.
std::string SaidaChavePix(const std::string& tipo, const std::string& chave, std::string& erro);
